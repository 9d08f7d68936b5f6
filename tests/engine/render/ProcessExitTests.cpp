#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

// Process-wide caches (the shared primitive meshes, the default material)
// release their objects during static destruction, after everything else of
// the run; that must be a clean exit (the sanitizer build reports a use after
// free as a non-zero exit).
#if GTEST_HAS_DEATH_TEST
TEST(ProcessExitTest, CachedMeshesAndMaterialsAreReleasedCleanlyAtExit) {
    EXPECT_EXIT(
        {
            // The cache is filled before anything else of the child made an engine object.
            auto cube = engine::Primitives::Shared(engine::PrimitiveType::Cube);
            auto material = engine::Material::defaultMaterial();
            static std::shared_ptr<engine::Mesh> keptPastMain =
                engine::Primitives::Shared(engine::PrimitiveType::Plane);
            std::exit(cube && material && keptPastMain ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}
#else
TEST(ProcessExitTest, CachedMeshesAndMaterialsAreReleasedCleanlyAtExit) {
    GTEST_SKIP() << "this platform cannot start the child process the test exits in (no fork in WebAssembly)";
}
#endif
