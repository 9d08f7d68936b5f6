/*
 * Sizes an image's rectangle to its sprite, first collapsing the anchors to one point.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->rect().size();
}

}  // namespace engine::ui
