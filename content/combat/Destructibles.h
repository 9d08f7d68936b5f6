#pragma once

namespace content {

// The arena's breakable props: "crate" and "barrel" (health, a health bar,
// debris when they break; bots shoot them when nobody better is near),
// "fence" and the "fence_broken" it leaves.
void RegisterDestructibles();

}  // namespace content
