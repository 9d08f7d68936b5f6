#pragma once

namespace content {

// Registers a store icon for every skin and weapon of the database under the
// record's icon name (unless one is registered already): a skin shows its
// figure in the skin's colours and headgear, a weapon its silhouette on a
// tinted tile. Each is drawn to read at card size (64 px). Idempotent.
void RegisterItemIcons();

}  // namespace content
