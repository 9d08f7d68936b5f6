/*
 * Keeps the declared pointer conversions as a directed graph of types and searches it for a path
 * when a handler wants another pointer type.
 */
#include "game/core/EventConversions.h"

#include <unordered_map>
#include <vector>

namespace game {
namespace {

struct Edge {
    const EventType* to;
    EventConversions::Caster caster;
};

// A function-local static, because declarations run during static initialization and may come
// before this file's own globals are ready.
std::unordered_map<const EventType*, std::vector<Edge>>& Graph() {
    static std::unordered_map<const EventType*, std::vector<Edge>> graph;
    return graph;
}

// Depth-first search that casts at every step. The depth limit ends cycles and allows chains of up
// to 17 edges; out is written only on success.
bool Walk(const EventType* from, const EventType* to, void* pointer, void** out, int depth) {
    if (depth > 16) return false;
    auto& graph = Graph();
    auto it = graph.find(from);
    if (it == graph.end()) return false;
    for (const Edge& e : it->second) {
        void* next = e.caster(pointer);
        if (e.to == to) {
            *out = next;
            return true;
        }
        if (Walk(e.to, to, next, out, depth + 1)) return true;
    }
    return false;
}

}  // namespace

void EventConversions::Add(const EventType* from, const EventType* to, Caster caster) {
    auto& edges = Graph()[from];
    // Repeated declarations, as from a header included in several places, keep the first edge.
    for (const Edge& e : edges)
        if (e.to == to) return;
    edges.push_back({to, caster});
}

bool EventConversions::Convert(const EventType* from, const EventType* to, void* pointer, void** out) {
    if (!from->isPointer || !to->isPointer) return false;
    // A null pointer walks the same path and stays null (static_cast keeps null).
    return Walk(from, to, pointer, out, 0);
}

}  // namespace game
