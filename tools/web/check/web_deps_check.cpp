// Uses each web library the way the game does, under node: a library built
// for the wrong target, without exceptions, or missing a back end fails
// here rather than deep inside the game's web build.
#include <CLI/CLI.hpp>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <Recast.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/platform_util.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <stb_image_write.h>
#include <tweeny/tweeny.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#if !defined(SDL_VIDEO_DRIVER_EMSCRIPTEN) || !defined(SDL_AUDIO_DRIVER_EMSCRIPTEN) || \
    !defined(SDL_JOYSTICK_EMSCRIPTEN) || !defined(SDL_THREADS_DISABLED)
#error "SDL2 was not configured with the emscripten back ends and without threads"
#endif

using ::testing::HasSubstr;

namespace {

// Takes SDL's count and its name getter, so one loop serves both video and audio. The lists hold
// the drivers compiled into SDL, which is why this works before SDL_Init.
bool hasDriver(int count, const char* (*name)(int), const char* wanted) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(name(i), wanted) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(WebSdl2, HasTheEmscriptenBackEndsAndDeliversEvents) {
    EXPECT_TRUE(hasDriver(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver, "emscripten"));
    EXPECT_TRUE(hasDriver(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver, "emscripten"));

    // Starts just the subsystems that run without a page; opening the video driver would need a
    // canvas, which node lacks.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    SDL_Event sent{};
    sent.type = SDL_USEREVENT;
    sent.user.code = 42;
    // A result of 1 means queued; 0 would mean an event filter dropped it. SDL copies the event,
    // and the code 42 shows that the payload survives the queue.
    ASSERT_EQ(SDL_PushEvent(&sent), 1);
    SDL_Event got{};
    ASSERT_EQ(SDL_PollEvent(&got), 1);
    EXPECT_EQ(got.type, SDL_USEREVENT);
    EXPECT_EQ(got.user.code, 42);
    SDL_Quit();
}

TEST(WebImgui, BuildsItsFontAtlasAndDrawsAFrame) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No platform back end runs here, so the test supplies the display size and frame time that
    // one would set each frame.
    io.DisplaySize = ImVec2(640, 480);
    io.DeltaTime = 1.0f / 60.0f;
    // Asking for the pixels builds the atlas, which has to exist before the first NewFrame. The
    // pixels belong to the atlas and go with the context.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The atlas goes through stb_truetype and stb_rect_pack from libstb.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GT(width * height, 0);

    // A new window is measured on its first frame and drawn from the second.
    for (int frame = 0; frame < 2; ++frame) {
        ImGui::NewFrame();
        ImGui::Begin("Score");
        ImGui::Text("Wave %d", 3);
        ImGui::Button("Retry");
        ImGui::End();
        ImGui::Render();
    }
    // The draw data belongs to the context, so it is read before DestroyContext.
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0);
    ImGui::DestroyContext();

    // The back ends need a browser canvas to run; here they only have to link.
    volatile auto sdlInit = &ImGui_ImplSDL2_InitForOpenGL;
    volatile auto glRender = &ImGui_ImplOpenGL3_RenderDrawData;
    // The pointers are volatile so that these comparisons really read them: the compiler cannot
    // fold them away, and the references stay for the linker to resolve.
    EXPECT_NE(sdlInit, nullptr);
    EXPECT_NE(glRender, nullptr);
}

// The world keeps plain pointers to the parts declared before it, so they must outlive it, and
// locals are destroyed in reverse order. The bodies are declared after the world and die first,
// which is why they are removed from it at the end.
TEST(WebBullet, ABallFallsAndRestsOnTheGround) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));

    // A plane through the origin facing up: the ground is y = 0.
    btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
    // Mass 0 makes the body static, so it holds the ball up without falling itself.
    btRigidBody ground(0, nullptr, &groundShape);
    world.addRigidBody(&ground);

    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    // Fills in the inertia for a mass of 1; without it the vector would hold no defined value.
    ballShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &ballShape, inertia));
    world.addRigidBody(&ball);

    // 240 steps of 1/60 s are 4 s. The ball's centre falls 4.5 units, from 5 to 0.5, in a little
    // under 1 s, which leaves about 3 s to settle.
    for (int i = 0; i < 240; ++i) {
        world.stepSimulation(1.0f / 60.0f);
    }
    // At rest the centre lies one radius above the plane.
    EXPECT_NEAR(ball.getCenterOfMassPosition().y(), 0.5f, 0.05f);
    world.removeRigidBody(&ball);
    world.removeRigidBody(&ground);
}

// Runs the whole chain: triangles to voxels, regions, contours and polygons with Recast, then a
// Detour mesh, a path query and a crowd. Each stage reads the result of the one before, so the
// order is fixed, and ASSERT stops at the first stage that fails.
TEST(WebRecast, BuildsANavMeshAndFindsAPathAcrossIt) {
    // A flat 10 x 10 floor of two triangles.
    const std::array<float, 12> verts{0, 0, 0, 10, 0, 0, 10, 0, 10, 0, 0, 10};
    // The winding makes both normals point up: for 0, 2, 1 the cross product of the edges is (0,
    // 100, 0). Turned the other way, the triangles would face down and not be marked walkable.
    const std::array<int, 6> tris{0, 2, 1, 0, 3, 2};
    rcConfig cfg{};
    cfg.cs = 0.3f;
    cfg.ch = 0.2f;
    cfg.walkableSlopeAngle = 45;
    // Height and climb count cells of ch, the radius cells of cs: 10 x 0.2 = 2 units high, 2 x 0.3
    // = 0.6 wide, and a climb of 0.9 / 0.2 rounded down to 4.
    cfg.walkableHeight = 10;
    cfg.walkableClimb = 4;
    cfg.walkableRadius = 2;
    cfg.maxEdgeLen = 40;
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 1.8f;
    cfg.detailSampleMaxError = 0.2f;
    rcCalcBounds(verts.data(), 4, cfg.bmin, cfg.bmax);
    // The floor is flat, so its bounds have no height; this adds the 2 units an agent needs. The
    // grid size is computed next from the bounds: 10 / 0.3 rounds to 33 cells a side.
    cfg.bmax[1] += 2;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off the context's logging and timers.
    rcContext ctx(false);
    rcHeightfield* solid = rcAllocHeightfield();
    ASSERT_TRUE(rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch));
    // Zero means not walkable. The marking call writes only the triangles that are flat enough, so
    // the array must start at zero.
    std::array<unsigned char, 2> areas{};
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), 4, tris.data(), 2, areas.data());
    ASSERT_TRUE(rcRasterizeTriangles(&ctx, verts.data(), 4, tris.data(), areas.data(), 2, *solid, cfg.walkableClimb));
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    ASSERT_TRUE(rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf));
    // Pulls the walkable area in by 2 cells, about 0.6 units, from every edge, so that an agent's
    // centre can go anywhere on the mesh. The start and goal at 1.5 and 8.5 stay well inside.
    ASSERT_TRUE(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf));
    // The region builder works from this distance field, so it has to come first.
    ASSERT_TRUE(rcBuildDistanceField(&ctx, *chf));
    ASSERT_TRUE(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea));
    rcContourSet* cset = rcAllocContourSet();
    ASSERT_TRUE(rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset));
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    ASSERT_TRUE(rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh));
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ASSERT_TRUE(rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh));
    ASSERT_GT(pmesh->npolys, 0);
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast leaves the flags at 0, and the default query filter passes only polygons with
        // some flag set. Without this no polygon would be found.
        pmesh->flags[i] = 1;
    }

    // Borrows the Recast arrays; dtCreateNavMeshData copies them into one block of its own.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, where the Recast configuration counted cells.
    params.walkableHeight = 2;
    params.walkableRadius = 0.6f;
    params.walkableClimb = 0.9f;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(dtCreateNavMeshData(&params, &data, &size));

    dtNavMesh* nav = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands `data` to the mesh, which frees it in dtFreeNavMesh, so it must not
    // be freed here as well.
    ASSERT_FALSE(dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA)));
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    ASSERT_FALSE(dtStatusFailed(query->init(nav, 256)));
    dtQueryFilter filter;
    // Half sizes of the search box around a point: 2 units to each side and 4 up and down.
    const float extents[3] = {2, 4, 2};
    const float start[3] = {1.5f, 0, 1.5f};
    const float goal[3] = {8.5f, 0, 8.5f};
    dtPolyRef startRef = 0;
    dtPolyRef goalRef = 0;
    float startPos[3];
    float goalPos[3];
    query->findNearestPoly(start, extents, &filter, &startRef, startPos);
    query->findNearestPoly(goal, extents, &filter, &goalRef, goalPos);
    // Finding no polygon is not an error status; the reference just stays 0, so it is checked by
    // itself.
    ASSERT_NE(startRef, 0u);
    ASSERT_NE(goalRef, 0u);
    std::array<dtPolyRef, 64> path{};
    int pathCount = 0;
    ASSERT_FALSE(dtStatusFailed(
        query->findPath(startRef, goalRef, startPos, goalPos, &filter, path.data(), &pathCount, int(path.size()))));
    ASSERT_GT(pathCount, 0);
    // A search that cannot reach the goal still succeeds with a partial path to the nearest
    // polygon, so the last entry is what proves arrival.
    EXPECT_EQ(path[pathCount - 1], goalRef);

    dtCrowd* crowd = dtAllocCrowd();
    ASSERT_TRUE(crowd->init(4, 0.6f, nav));
    dtCrowdAgentParams agent{};
    agent.radius = 0.6f;
    agent.height = 2;
    agent.maxAcceleration = 8;
    agent.maxSpeed = 3.5f;
    agent.collisionQueryRange = 2.4f;
    agent.pathOptimizationRange = 9;
    // The agent's index, or -1 when the crowd has no room for it.
    EXPECT_GE(crowd->addAgent(startPos, &agent), 0);
    dtFreeCrowd(crowd);
    // Allocating and freeing is enough to show that the tile cache library links.
    dtTileCache* tiles = dtAllocTileCache();
    EXPECT_NE(tiles, nullptr);
    dtFreeTileCache(tiles);

    // The query points into the mesh, so it is freed first, as the crowd was above.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(nav);
    rcFreePolyMeshDetail(dmesh);
    rcFreePolyMesh(pmesh);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(solid);
}

// Covers spdlog writing through fmt, fmt alone, and an exception leaving compiled library code.
// fmt::runtime puts the format check off to run time; a plain literal with the wrong type would
// not compile.
TEST(WebLogging, SpdlogFormatsThroughFmtAndFmtThrows) {
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    spdlog::logger log("web", sink);
    log.info("wave {} of {}", 3, 10);
    log.flush();
    // Matched as a part of the line, because spdlog's default pattern puts the time in front.
    EXPECT_THAT(out.str(), HasSubstr("[web] [info] wave 3 of 10"));
    // Right-aligned in a width of 5: three spaces and two digits.
    EXPECT_EQ(fmt::format("{:>5}", 42), "   42");
    // The format error is thrown from inside libfmt: it must reach us.
    EXPECT_THROW((void)fmt::format(fmt::runtime("{:d}"), "not a number"), fmt::format_error);
}

TEST(WebMbedCrypto, Aes256CbcMatchesTheNistVectorAndBase64RoundTrips) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first block.
    const unsigned char key[32] = {0x60, 0x3d, 0xeb, 0x10, 0x15, 0xca, 0x71, 0xbe, 0x2b, 0x73, 0xae,
                                   0xf0, 0x85, 0x7d, 0x77, 0x81, 0x1f, 0x35, 0x2c, 0x07, 0x3b, 0x61,
                                   0x08, 0xd7, 0x2d, 0x98, 0x10, 0xa3, 0x09, 0x14, 0xdf, 0xf4};
    const unsigned char iv[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const unsigned char plain[16] = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                                     0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    const unsigned char expected[16] = {0xf5, 0x8c, 0x4c, 0x04, 0xd6, 0xe5, 0xf1, 0xba,
                                        0x77, 0x9e, 0xab, 0xfb, 0x5f, 0x7b, 0xfb, 0xd6};
    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    unsigned char ivWork[16];
    unsigned char cipher[16];
    unsigned char back[16];
    ASSERT_EQ(mbedtls_aes_setkey_enc(&aes, key, 256), 0);
    // CBC overwrites the vector it is given with the last cipher block, so each direction starts
    // from a new copy of `iv`.
    std::memcpy(ivWork, iv, 16);
    ASSERT_EQ(mbedtls_aes_crypt_cbc(&aes, MBEDTLS_AES_ENCRYPT, 16, ivWork, plain, cipher), 0);
    EXPECT_EQ(0, std::memcmp(cipher, expected, 16));
    // Decryption uses a different key schedule, so the same key is set again before the context
    // changes direction.
    ASSERT_EQ(mbedtls_aes_setkey_dec(&aes, key, 256), 0);
    std::memcpy(ivWork, iv, 16);
    ASSERT_EQ(mbedtls_aes_crypt_cbc(&aes, MBEDTLS_AES_DECRYPT, 16, ivWork, cipher, back), 0);
    EXPECT_EQ(0, std::memcmp(back, plain, 16));
    mbedtls_aes_free(&aes);

    unsigned char text[16];
    size_t length = 0;
    // 5 bytes make two groups of 4 characters, the second padded with one "=". The buffer also
    // needs room for a terminating zero, 9 bytes in all, but `length` comes back as 8.
    ASSERT_EQ(mbedtls_base64_encode(text, sizeof text, &length, reinterpret_cast<const unsigned char*>("hello"), 5), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), length), "aGVsbG8=");
    unsigned char decoded[16];
    // `length` is both input and output: its value 8 is passed before the call stores 5 in it.
    ASSERT_EQ(mbedtls_base64_decode(decoded, sizeof decoded, &length, text, length), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), length), "hello");

    mbedtls_platform_zeroize(decoded, sizeof decoded);
    // All 16 bytes are compared, not just the 5 that held text, so the whole buffer must have been
    // cleared.
    EXPECT_EQ(std::vector<unsigned char>(decoded, decoded + 16), std::vector<unsigned char>(16, 0));
}

TEST(WebHeaderOnly, JsonGlmCli11TweenyAndStbWork) {
    const auto doc = nlohmann::json::parse(R"({"waves": [1, 2, 3]})");
    EXPECT_EQ(doc.at("waves").at(1).get<int>(), 2);
    // The parser is compiled into this program, so this also shows that exceptions are enabled for
    // its own code.
    EXPECT_THROW((void)nlohmann::json::parse("{oops"), nlohmann::json::parse_error);

    EXPECT_EQ(glm::cross(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), glm::vec3(0, 0, 1));

    CLI::App app;
    int seed = 0;
    app.add_option("--seed", seed);
    std::vector<std::string> args{"--seed", "7"};
    // The arguments become "7", "--seed", and parse takes them from the back of the vector.
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    app.parse(args);
    EXPECT_EQ(seed, 7);

    auto fade = tweeny::from(0).to(100).during(10);
    // Half of the 10 steps on a linear tween from 0 to 100 gives 50.
    EXPECT_EQ(fade.step(5), 50);

    // stbi_write_png comes from libstb, as the game's PNG writer uses it.
    const std::array<unsigned char, 4 * 2 * 2> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    std::string png;
    // The writer takes a plain C callback, so the lambda captures nothing and gets the string
    // through the context pointer. It appends, so the output may come in several pieces.
    auto append = [](void* to, void* bytes, int n) {
        static_cast<std::string*>(to)->append(static_cast<char*>(bytes), n);
    };
    // The last argument is the bytes per row, 2 pixels of 4 channels. A result of 0 means failure.
    ASSERT_NE(stbi_write_png_to_func(append, &png, 2, 2, 4, rgba.data(), 2 * 4), 0);
    // Compares the 8-byte PNG signature; the explicit length makes the string exactly that long.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}
