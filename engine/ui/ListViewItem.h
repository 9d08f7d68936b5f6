#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {

class RecyclingView;

// Marks a row or card of a recycling view; the view sets these when it shows the item.
class ListViewItem : public Component {
public:
    int itemIndex = -1;
    int row = 0;
    int column = 0;
    std::string itemPrefabName;
    RecyclingView* parentView = nullptr;
};

}  // namespace engine::ui
