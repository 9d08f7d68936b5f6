/*
 * Decides whether the pointer's hit lists can be kept by turning the state they depend on into a
 * sequence of 64-bit words. Record caches objects and component pointers, then runs Read to store
 * the words; Matches runs the same Read against them and stops at the first difference. Sharing
 * one traversal keeps the order and set of values the same for recording and checking. Cached
 * component pointers are followed after their object's version has been put, so a changed version
 * ends a check first.
 */
#include "engine/ui/PointerHitInputs.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// Copies the raw bytes into a zeroed word, so a 4-byte value leaves no stray upper bytes.
// Comparison is by bits: 0.0 and -0.0 count as a change, which at worst costs a rebuild.
template <class T>
uint64_t Bits(const T& v) {
    static_assert(sizeof(T) <= 8);
    uint64_t w = 0;
    std::memcpy(&w, &v, sizeof(T));
    return w;
}
uint64_t Word(const void* p) { return reinterpret_cast<uintptr_t>(p); }
}  // namespace

template <class Put>
bool PointerHitInputs::Read(Put&& put) const {
    if (!put(Bits(Screen::width())) || !put(Bits(Screen::height()))) return false;
    const auto& raycasters = GraphicRaycaster::enabledRaycasters();
    if (!put(raycasters.size())) return false;
    const auto& canvases = Canvas::enabledCanvases();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        // The canvas and its scaler as found at the recording, while the object's components stay.
        GraphicRaycaster* r = raycasters[i];
        // Guards the cached pointers below: when the list order or the object's components
        // changed, this word is 0 against the recorded 1, and a check stops before
        // m_raycasters[i].canvas is read.
        const bool known = i < m_raycasters.size() && m_raycasters[i].raycaster == r &&
                           m_raycasters[i].componentsVersion == r->gameObject()->componentsVersion();
        if (!put(known) || !put(r->blocksSceneInput)) return false;
        Canvas* c = m_raycasters[i].canvas;
        if (!c) continue;
        const bool shown = c->isActiveAndEnabled();
        if (!put(shown)) return false;
        // A hidden canvas adds no more words; showing it again flips the word just put.
        if (!shown) continue;
        // Refusing here while recording leaves m_recorded false, so Matches fails until a later
        // Record succeeds.
        if (c->renderMode == RenderMode::WorldSpace) return false;
        // Ties in sorting order go by the order the canvases were enabled.
        const auto at = std::find(canvases.begin(), canvases.end(), c) - canvases.begin();
        Transform* above = c->transform()->parent();
        const bool overlay = c->renderMode == RenderMode::ScreenSpaceOverlay;
        if (!put(Bits(static_cast<int>(c->renderMode))) || (!overlay && !put(Word(c->eventCamera()))) ||
            !put(Bits(c->sortingOrder)) || !put(Bits(c->scaleFactorOverride)) || !put(Word(above)) ||
            (above && !put(c->isRootCanvas())) || !put(static_cast<uint64_t>(at)))
            return false;
        // What the scale factor is worked out from (the screen is read above).
        if (const CanvasScaler* sc = m_raycasters[i].scaler) {
            if (!put(sc->enabled()) || !put(Bits(static_cast<int>(sc->uiScaleMode))) || !put(Bits(sc->scaleFactor)) ||
                !put(Bits(sc->referenceResolution)) || !put(Bits(static_cast<int>(sc->screenMatchMode))) ||
                !put(Bits(sc->matchWidthOrHeight)))
                return false;
        }
    }
    for (const Node& n : m_nodes) {
        // A target first, then those above it: a change below is seen before anything above is read.
        Transform* t = n.transform;
        Transform* parent = t->parent();
        // Checks the one remembered slot instead of searching the siblings. If a child moves from
        // index 2 to 0, slot 2 holds another transform or is past the end, and the word becomes 0.
        const bool inPlace =
            parent == n.parent && (!parent || (n.sibling < parent->children().size() &&
                                               parent->children()[n.sibling] == t));
        if (!put(inPlace) || !put(n.object->activeSelf()) || !put(n.object->componentsVersion())) return false;
        if (const RectTransform* rt = n.rect) {
            if (!put(Bits(rt->anchorMin)) || !put(Bits(rt->anchorMax)) || !put(Bits(rt->pivot)) ||
                !put(Bits(rt->anchoredPosition)) || !put(Bits(rt->sizeDelta)))
                return false;
        }
        // Put component by component, since Bits takes at most 8 bytes.
        const Vector3 s = t->localScale();
        const Quaternion q = t->localRotation();
        if (!put(Bits(s.x)) || !put(Bits(s.y)) || !put(Bits(s.z)) || !put(Bits(q.w)) || !put(Bits(q.x)) ||
            !put(Bits(q.y)) || !put(Bits(q.z)))
            return false;
        if (const CanvasGroup* g = n.group) {
            // One bit per flag: enabled, interactable and blocksRaycasts on with
            // ignoreParentGroups off give 1 + 2 + 4 = 7.
            const uint64_t flags = uint64_t(g->enabled()) | uint64_t(g->interactable) << 1 |
                                   uint64_t(g->blocksRaycasts) << 2 | uint64_t(g->ignoreParentGroups) << 3;
            if (!put(flags) || !put(Bits(g->alpha))) return false;
        }
        if (n.mask && !put(n.mask->enabled())) return false;
        if (n.canvas && !put(n.canvas->enabled())) return false;
    }
    return true;
}

void PointerHitInputs::Record(const std::vector<GameObject*>& marked, uint64_t targetsVersion) {
    m_raycasters.clear();
    for (GraphicRaycaster* r : GraphicRaycaster::enabledRaycasters()) {
        Raycaster& k = m_raycasters.emplace_back();
        k.raycaster = r;
        k.componentsVersion = r->gameObject()->componentsVersion();
        k.canvas = r->gameObject()->GetComponent<Canvas>();
        k.scaler = r->gameObject()->GetComponent<CanvasScaler>();
    }
    m_nodes.clear();
    for (GameObject* go : marked) {
        Node& n = m_nodes.emplace_back();
        n.object = go;
        n.transform = go->transform();
        n.parent = n.transform->parent();
        if (n.parent) {
            const auto& siblings = n.parent->children();
            n.sibling = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), n.transform) - siblings.begin());
        }
        n.componentsVersion = go->componentsVersion();
        n.rect = go->GetComponent<RectTransform>();
        n.group = go->GetComponent<CanvasGroup>();
        n.mask = go->GetComponent<RectMask2D>();
        n.canvas = go->GetComponent<Canvas>();
    }
    m_words.clear();
    // Must follow the filling of both lists, as Read works through them. This put never stops the
    // reading, so the result is false only when Read itself refuses.
    m_recorded = Read([&](uint64_t w) {
        m_words.push_back(w);
        return true;
    });
    m_targetsVersion = targetsVersion;
}

bool PointerHitInputs::Matches(uint64_t targetsVersion) const {
    if (!m_recorded || targetsVersion != m_targetsVersion) return false;
    size_t i = 0;
    const bool read = Read([&](uint64_t w) { return i < m_words.size() && m_words[i++] == w; });
    // Every recorded word must also be used up: 39 equal words against 40 recorded are no match.
    return read && i == m_words.size();
}

}  // namespace engine::ui
