/*
 * Flattens what a canvas draws into a list of 64-bit words and later checks the live objects
 * against that list. Record and Matches both run Read, which puts the canvas and screen words
 * first and then walks the object tree depth first through Reading::Object. Sharing that one body
 * of code is what keeps the two passes in the same order, which the comparison depends on. Reading
 * looks components up only while recording; a check takes those results from the list.
 */
#include "engine/ui/CanvasInputs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Packs two floats by bit pattern, a in the low half, so 0 and -0 count as different and a NaN
// equals itself.
uint64_t Bits(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return uint64_t(x) | uint64_t(y) << 32;
}
uint64_t Word(const void* p) { return uint64_t(reinterpret_cast<uintptr_t>(p)); }

// One reading of a canvas's inputs. Recording appends the words; checking
// compares them in the same order and gives up at the first difference. The
// component pointers an object was found with are recorded too: a check
// reads them back only after the object's handle and components version
// matched, so they still name its components.
template <bool kRecord>
class Reading {
public:
    using Words = std::conditional_t<kRecord, std::vector<uint64_t>, const std::vector<uint64_t>>;
    Reading(Words& words, const CanvasInputs::Screen& screen) : m_words(words), m_screen(screen) {}

    bool ok() const { return m_ok; }
    // A check must also use up the whole list: if 40 words were recorded and only 38 were read,
    // something is gone.
    bool complete() const { return m_ok && (kRecord || m_at == m_words.size()); }

    void Put(uint64_t v) {
        if constexpr (kRecord) {
            m_words.push_back(v);
        } else {
            if (m_at >= m_words.size() || m_words[m_at] != v) m_ok = false;
            ++m_at;
        }
    }
    template <class T>
    void PutRecord(const T& v) {
        static_assert(sizeof(T) % 4 == 0);
        // Rounded up to whole words: a 12-byte value takes two, and the zeroed array gives the
        // second one's unused half a fixed value.
        uint64_t w[(sizeof(T) + 7) / 8] = {};
        std::memcpy(w, &v, sizeof(T));
        for (uint64_t x : w) Put(x);
    }
    // A value found from the components (the same while they are): looked up
    // when recording, read back when checking.
    template <class F>
    uint64_t Found(F find) {
        if constexpr (kRecord) {
            const uint64_t v = find();
            m_words.push_back(v);
            return v;
        } else {
            if (!m_ok || m_at >= m_words.size()) {
                // A failed read gives 0, which callers see as no component or a count of none.
                m_ok = false;
                return 0;
            }
            return m_words[m_at++];
        }
    }
    template <class T>
    T* Find(const GameObject& go) {
        return reinterpret_cast<T*>(static_cast<uintptr_t>(Found([&] { return Word(go.GetComponent<T>()); })));
    }

    void Object(const GameObject& go, bool isRoot) {
        const ObjectHandle h = go.handle();
        // Address, handle and components version go first because the component pointers read back
        // further down are only valid if these match; hence the test of m_ok before the first
        // Find.
        Put(Word(&go));
        Put(uint64_t(h.generation) | uint64_t(go.componentsVersion()) << 32);
        Put(h.slot);
        Put(go.activeSelf());
        // An inactive object adds nothing more, so changes beneath it don't count until it is
        // activated.
        if (!m_ok || !go.activeSelf()) return;
        Canvas* nested = Find<Canvas>(go);
        if (!m_ok) return;
        // A disabled nested canvas hides its subtree, so the walk ends here; the root's own
        // enabled flag is not recorded.
        if (!isRoot && nested) {
            Put(nested->enabled());
            if (!nested->enabled()) return;
        }
        if (auto* group = Find<CanvasGroup>(go)) {
            Put(group->enabled());
            Put(Bits(group->alpha, group->ignoreParentGroups ? 1.f : 0.f));
        }
        if (auto* rect = Find<RectTransform>(go)) {
            PutRecord(rect->anchorMin), PutRecord(rect->anchorMax), PutRecord(rect->pivot);
            PutRecord(rect->anchoredPosition), PutRecord(rect->sizeDelta);
            const Transform& t = *go.transform();
            PutRecord(t.localScale());
            PutRecord(t.localRotation());
        }
        if (auto* mask = Find<RectMask2D>(go)) Put(mask->enabled());
        if (auto* shadow = Find<Shadow>(go)) {
            Put(shadow->enabled());
            PutRecord(shadow->effectColor);
            PutRecord(shadow->effectDistance);
            Put(shadow->outline);
        }
        if (!m_ok) return;
        Graphics(go);
        const std::vector<Transform*>& children = go.transform()->children();
        // The count catches added or removed children; their order shows in the address each child
        // puts first.
        Put(children.size());
        for (const Transform* child : children) {
            if (!m_ok) return;
            Object(*child->gameObject(), false);
        }
    }

private:
    // Images and texts are recorded tagged in their low bit (1: text).
    void Graphics(const GameObject& go) {
        const uint64_t count = Found([&] {
            uint64_t n = 0;
            for (const auto& c : go.components()) n += ComponentCast<Image>(c.get()) || ComponentCast<Text>(c.get());
            return n;
        });
        // Kept across the lambda's calls, so each recording call resumes after the last image or
        // text it found.
        size_t next = 0;
        for (uint64_t i = 0; i < count && m_ok; ++i) {
            const uint64_t tagged = Found([&] {
                const auto& components = go.components();
                for (; next < components.size(); ++next) {
                    Component* c = components[next].get();
                    if (auto* image = ComponentCast<Image>(c)) return ++next, Word(image);
                    if (auto* text = ComponentCast<Text>(c)) return ++next, Word(text) | 1u;
                }
                return uint64_t(0);
            });
            if (!m_ok) return;
            // The low bit is free because of the components' alignment: a text at 0x1000 is stored
            // as 0x1001, and the bit is cleared before use.
            if (tagged & 1u) Draws(*reinterpret_cast<const Text*>(static_cast<uintptr_t>(tagged & ~uint64_t(1))));
            else Draws(*reinterpret_cast<const Image*>(static_cast<uintptr_t>(tagged)));
        }
    }
    void Shown(const Graphic& g) {
        Put(g.isActiveAndEnabled());
        PutRecord(g.color);
        PutRecord(g.tint);
    }
    void Draws(const Image& image) {
        Shown(image);
        Put(uint64_t(image.type) | uint64_t(image.fillMethod) << 8 | uint64_t(image.fillClockwise) << 16 |
            uint64_t(image.preserveAspect) << 17 | uint64_t(uint32_t(image.fillOrigin)) << 32);
        Put(Bits(image.fillAmount, 0.f));
        const Sprite* sprite = image.sprite;
        Put(Word(sprite));
        if (!sprite) return;
        const Texture2D* texture = sprite->texture();
        Put(Word(texture));
        if (!texture) return;
        // The id is asked for anew in both passes, so a texture that now resolves to another id
        // counts as a change.
        Put(uint64_t(m_screen.resolve(m_screen.resolveContext, *texture)));
        PutRecord(sprite->rect());
        PutRecord(sprite->uvMin()), PutRecord(sprite->uvMax());
        PutRecord(sprite->border());
        Put(Bits(sprite->pixelsPerUnit(), 0.f));
        Put(uint64_t(uint32_t(texture->width())) | uint64_t(uint32_t(texture->height())) << 32);
    }
    void Draws(const Text& text) {
        Shown(text);
        Put(uint64_t(text.fontStyle) | uint64_t(text.alignment) << 8 | uint64_t(text.horizontalOverflow) << 16 |
            uint64_t(text.verticalOverflow) << 24 | uint64_t(text.resizeTextForBestFit) << 31 |
            uint64_t(uint32_t(text.fontSize)) << 32);
        // The cast through uint32_t keeps a negative minimum from filling the upper half, where
        // the maximum goes, with sign bits.
        Put(uint64_t(uint32_t(text.resizeTextMinSize)) | uint64_t(uint32_t(text.resizeTextMaxSize)) << 32);
        Put(Bits(text.lineSpacing, 0.f));
        const std::string& s = text.text;
        // The size goes first, so zero padding in the last word can't be mistaken for text: 11
        // bytes make one full word and one with three bytes and five zeros.
        Put(s.size());
        for (size_t i = 0; i < s.size() && m_ok; i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
            Put(w);
        }
    }

    Words& m_words;
    const CanvasInputs::Screen& m_screen;
    size_t m_at = 0;
    bool m_ok = true;
};

template <bool kRecord, class Words>
bool Read(Words& words, Canvas& canvas, const CanvasInputs::Screen& screen) {
    Reading<kRecord> r(words, screen);
    r.Put(Word(&canvas));
    r.Put(uint64_t(canvas.renderMode));
    r.Put(uint64_t(uint32_t(screen.width)) | uint64_t(uint32_t(screen.height)) << 32);
    r.Put(uint64_t(uint32_t(screen.screenWidth)) | uint64_t(uint32_t(screen.screenHeight)) << 32);
    r.Put(Bits(canvas.scaleFactor(), 0.f));
    r.Put(Word(screen.atlas));
    if (r.ok()) r.Object(*canvas.gameObject(), true);
    return r.complete();
}

}  // namespace

void CanvasInputs::Record(Canvas& canvas, const Screen& screen) {
    m_words.clear();
    Read<true>(m_words, canvas, screen);
}

bool CanvasInputs::Matches(Canvas& canvas, const Screen& screen) const {
    // With nothing recorded, or after Forget(), the answer is false without touching the canvas.
    return !m_words.empty() && Read<false>(m_words, canvas, screen);
}

}  // namespace engine::ui
