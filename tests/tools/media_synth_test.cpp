// Meshes, sounds and textures: file round trips, determinism, seamless loops, markings.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "content/mesh.h"
#include "content/sound_synth.h"
#include "content/texture_synth.h"
#include "support/temp_folder.h"

namespace lintas::content {
namespace {

namespace fs = std::filesystem;

// One scratch folder per test process, removed when the process ends.
fs::path Scratch(const std::string& name) {
    // The folder is made on the first call and shared by the tests here, so each test needs a file
    // name of its own.
    static const lintas::testing::TempFolder folder;
    return folder / name;
}

TEST(MeshFile, RoundTripsAndRefusesBrokenFiles) {
    Mesh mesh;
    mesh.AddBox("Concrete", {1, 2, 3}, {2, 2, 2});
    mesh.AddCylinderX("Ban", {0, 0, 0}, 0.5f, 0.3f, 8);
    const fs::path file = Scratch("box.lmesh");
    ASSERT_TRUE(WriteMesh(mesh, file));
    Mesh back;
    ASSERT_TRUE(ReadMesh(file, back));
    ASSERT_EQ(back.vertices.size(), mesh.vertices.size());
    ASSERT_EQ(back.submeshes.size(), 2u);
    EXPECT_EQ(back.submeshes[1].indices, mesh.submeshes[1].indices);
    // Spot checks at a few indices are enough here: the vertex counts were asserted equal above,
    // so an index means the same vertex in both meshes.
    EXPECT_EQ(back.vertices[7].uv, mesh.vertices[7].uv);
    EXPECT_EQ(back.vertices[3].normal, mesh.vertices[3].normal);
    EXPECT_EQ(back.vertices[5].position, mesh.vertices[5].position);

    const auto size = fs::file_size(file);
    // Cutting seven bytes leaves a file that begins well and ends too early. The reader must
    // refuse it and also clear `back`, which still holds the good mesh from the first read.
    fs::resize_file(file, size - 7);
    EXPECT_FALSE(ReadMesh(file, back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(ReadMesh(Scratch("missing.lmesh"), back));
    Mesh bad = mesh;
    bad.submeshes[0].indices[0] = 99999;  // points past the vertices
    // The writer takes the bad index as it is and still succeeds; the range check is the reader's
    // job.
    ASSERT_TRUE(WriteMesh(bad, file));
    EXPECT_FALSE(ReadMesh(file, back));
}

TEST(MeshBuilding, FaceNormalsPointOutOfBoxesAndWheels) {
    Mesh mesh;
    mesh.AddBox("A", {0, 0, 0}, {2, 3, 4});
    mesh.AddCylinderX("B", {0, 0, 0}, 1.f, 0.5f, 12);
    mesh.AddYawedBox("C", "C", {0, 0, 0}, {2, 2, 2}, 33.f, {1, 1});
    for (const Vertex& v : mesh.vertices) {
        const std::array<float, 3> p = v.position;
        // Yawed box stands on its floor: measure from its middle.
        const float dot = p[0] * v.normal[0] + p[1] * v.normal[1] + p[2] * v.normal[2];
        // The yawed box is 2 high, so its middle is at y = 1: a bottom vertex at y = 0 with normal
        // -1 gives (0 - 1) * -1 = 1. A vertex passes if its normal points away from either middle.
        const float dotRaised = p[0] * v.normal[0] + (p[1] - 1) * v.normal[1] + p[2] * v.normal[2];
        EXPECT_TRUE(dot >= -1e-4f || dotRaised >= -1e-4f);
    }
    // Triangles wind clockwise seen from the front: the normal is (b - a) x (c - a).
    for (const Submesh& s : mesh.submeshes) {
        for (size_t t = 0; t < s.indices.size(); t += 3) {
            const auto& a = mesh.vertices[s.indices[t]].position;
            const auto& b = mesh.vertices[s.indices[t + 1]].position;
            const auto& c = mesh.vertices[s.indices[t + 2]].position;
            const std::array<float, 3> ba{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const std::array<float, 3> ca{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const std::array<float, 3> n{ba[1] * ca[2] - ba[2] * ca[1], ba[2] * ca[0] - ba[0] * ca[2],
                                         ba[0] * ca[1] - ba[1] * ca[0]};
            const auto& vn = mesh.vertices[s.indices[t]].normal;
            // A negative product means the winding disagrees with the stored normal. The small
            // tolerance lets a nearly flat sliver through, whose cross product is close to zero.
            EXPECT_GE(n[0] * vn[0] + n[1] * vn[1] + n[2] * vn[2], -1e-5f);
        }
    }
}

// Mean absolute difference between neighbouring samples: {0, 0.2, 0.1} gives (0.2 + 0.1) / 2 =
// 0.15. It needs at least two samples, or the divisor is no longer a count of steps; the caller
// asserts a longer sound first.
double MeanStep(const std::vector<float>& x) {
    double sum = 0;
    for (size_t i = 1; i < x.size(); ++i) sum += std::abs(x[i] - x[i - 1]);
    return sum / (x.size() - 1);
}

TEST(Sounds, LoopsJoinWithoutASeamAndEveryRecipeIsRepeatable) {
    const struct {
        const char* name;
        Sound sound;
    } loops[] = {
        {"diesel engine", SynthEngineLoop({6, 10, true, 3})},
        {"petrol engine odd rate", SynthEngineLoop({4, 23, false, 4})},
        {"skid", SynthTyreSkid()},
        {"rail bell", SynthRailBell()},
    };
    for (const auto& loop : loops) {
        const std::vector<float>& x = loop.sound.samples;
        ASSERT_GT(x.size(), 1000u) << loop.name;
        // The jump from the last sample back to the first is no bigger than a usual step.
        EXPECT_LT(std::abs(x.front() - x.back()), 4 * MeanStep(x)) << loop.name;
    }
    const std::vector<NamedSound> a = SynthCommonSounds();
    const std::vector<NamedSound> b = SynthCommonSounds();
    ASSERT_EQ(a.size(), 12u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].sound.samples, b[i].sound.samples) << a[i].file;
        // The peak has to clear 0.1, which catches a recipe that comes out all but silent, and
        // stay within full scale, 1.0.
        float peak = 0;
        for (float v : a[i].sound.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f) << a[i].file;
        EXPECT_LE(peak, 1.0f) << a[i].file;
    }
    EXPECT_NE(SynthEngineLoop({4, 20, false, 1}).samples, SynthEngineLoop({6, 10, true, 2}).samples);
}

TEST(Sounds, WavFilesRoundTrip) {
    const Sound click = SynthUiClick();
    const fs::path file = Scratch("click.wav");
    ASSERT_TRUE(WriteWav(click, file));
    Sound back;
    ASSERT_TRUE(ReadWav(file, back));
    EXPECT_EQ(back.sampleRate, 44100);
    ASSERT_EQ(back.samples.size(), click.samples.size());
    // The tolerance is a little more than one step of a 16-bit sample: 1/32000 against 1/32768.
    for (size_t i = 0; i < click.samples.size(); ++i) EXPECT_NEAR(back.samples[i], click.samples[i], 1.0 / 32000);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // reader opens the file.
    std::ofstream(file, std::ios::trunc) << "not a wave";
    EXPECT_FALSE(ReadWav(file, back));
}

// Mean of red, green and blue scaled to 0..1, leaving alpha out: 255, 255, 255 gives 765 / 765 =
// 1.
double Brightness(const Image& img, int x, int y) {
    const auto p = img.At(x, y);
    return (p[0] + p[1] + p[2]) / (3.0 * 255);
}

TEST(Textures, AsphaltCarriesShoulderLinesAndADashedCentreLine) {
    const Image road = SynthAsphalt(256);
    // 0.06 * 256 = 15.36 becomes column 15, and its mirror on the right is 255 - 15 = 240. Row 200
    // lies in a gap of the centre line, so bright pixels there show that the shoulder lines run
    // on.
    const int edge = static_cast<int>(0.06 * 256);
    for (int y : {10, 200}) {
        EXPECT_GT(Brightness(road, edge, y), 0.7);
        EXPECT_GT(Brightness(road, 255 - edge, y), 0.7);
        EXPECT_LT(Brightness(road, 64, y), 0.4);  // lane surface
    }
    EXPECT_GT(Brightness(road, 128, 40), 0.6);    // dash
    EXPECT_LT(Brightness(road, 128, 200), 0.4);   // gap
}

TEST(Textures, GroundCoversTileSeamlessly) {
    for (const char* kind : {"grass", "sand", "rock", "field"}) {
        const Image img = SynthGround(kind, 128);
        // The step across the wrap, column 127 to 0, is summed over the rows and held against the
        // same sum between columns 63 and 64. The extra 0.5 keeps a cover that is almost flat in
        // the middle from failing on a faint seam.
        double seam = 0, inner = 0;
        for (int y = 0; y < 128; ++y) {
            seam += std::abs(Brightness(img, 127, y) - Brightness(img, 0, y));
            inner += std::abs(Brightness(img, 64, y) - Brightness(img, 63, y));
        }
        EXPECT_LT(seam, 3 * inner + 0.5) << kind;
    }
}

TEST(Textures, PngFilesRoundTripAndAreRepeatable) {
    const Image sky = SynthSky(64, 32);
    const fs::path file = Scratch("sky.png");
    ASSERT_TRUE(WritePng(sky, file));
    Image back;
    ASSERT_TRUE(ReadPng(file, back));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.rgba, sky.rgba);
    EXPECT_EQ(SynthFacade(2, 64).rgba, SynthFacade(2, 64).rgba);
    // Zenith deeper blue than the horizon.
    EXPECT_LT(sky.At(5, 0)[0], sky.At(5, 31)[0]);
    std::ofstream(file, std::ios::trunc) << "nope";
    EXPECT_FALSE(ReadPng(file, back));
}

}  // namespace
}  // namespace lintas::content
