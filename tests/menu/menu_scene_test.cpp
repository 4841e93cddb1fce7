// The generated menu scene as the game loads it: panels and texts wired, the Map button
// waking the map camera, taps on the relief map picking cities by ray cast, Play bringing up
// the loading panel, the reset asking first, and the garage with its catalog, shop and
// picture picker.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ads/ads_types.h"
#include "media/media_types.h"
#include "menu/map_tap_picker.h"
#include "menu/menu_manager.h"
#include "menu/menu_types.h"
#include "menu/picture_picker.h"
#include "platform/audio/audio_types.h"
#include "platform/scene/assets.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/headless_input.h"
#include "platform/input/input_system.h"
#include "platform/media/playback_types.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register_physics.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "profile/number_format.h"
#include "profile/profile_types.h"
#include "profile/wallet_fixture.h"
#include "support/recording_audio.h"
#include "support/temp_folder.h"

namespace lintas::menutest {
namespace {

// Loads the generated Menu scene from the content folder and works it through its own buttons,
// labels and map, so a wrong link in the scene data shows up here. SetUp registers types and asset
// loaders and sets the screen size before the load, since the scene refers to components and
// assets by name. Tests then click or tap and read the outcome from panels, texts, PlayerPrefs or
// the controller. Pictures are decoded on a worker, so tests that need them step frames up to a
// limit until the result arrives.
class MenuScene : public testing::FreshProfile {
protected:
    void SetUp() override {
        testing::FreshProfile::SetUp();
        TypeRegistry& r = TypeRegistry::Global();
        RegisterCoreTypes(r);
        RegisterUiTypes(r);
        RegisterRenderTypes(r);
        RegisterPhysicsTypes(r);
        RegisterAudioTypes(r);
        RegisterProfileTypes(r);
        RegisterMenuTypes(r);
        RegisterPlaybackTypes(r);
        RegisterMediaTypes(r);
        RegisterAdsTypes(r);
        const std::filesystem::path content = LINTAS_TEST_CONTENT_DIR;
        RegisterRenderAssetLoaders({content});
        // The menu's sounds are the media generator's; any named sound will do here.
        Assets::RegisterLoader<AudioClip>([](const std::string& name) {
            // 441 samples at 44100 a second make a clip of ten milliseconds.
            std::vector<float> samples(441, 0.25f);
            return AudioClip::Create(name, samples, 1, 44100);
        });
        previousPath_ = SceneFolders::searchPath();
        SceneFolders::SetSearchPath({content / "scenes"});
        // Camera projection and canvas layout get the same size, so a pixel means the same place
        // to both.
        Screen::Set(1280, 720);
        Canvas::SetScreenSize({1280.f, 720.f});

        AsyncOperation load = SceneManager::LoadScene("Menu");
        world_.Step();
        // The load finishes within the Step above. A fatal failure in SetUp keeps the test body
        // from running, so tests can use menu_ without checking it.
        ASSERT_TRUE(load.isDone());
        ASSERT_EQ(load.error(), "");
        menu_ = GameObject::Find("Menu")->GetComponentByTypeName("MenuManager");
        ASSERT_NE(menu_, nullptr);
    }
    void TearDown() override {
        // The search path is shared by the whole process and would otherwise still point at this
        // content in later tests.
        SceneFolders::SetSearchPath(previousPath_);
        testing::FreshProfile::TearDown();
    }

    // Find skips hidden objects; panels are looked up under their (always shown) root.
    static GameObject* Lookup(std::string_view path) {
        // Splits at the first slash: "Canvas/TopBar/Uang" finds the root "Canvas", then
        // "TopBar/Uang" below it through the transform, which also reaches hidden children.
        // Without a slash the whole path is the root's name.
        const std::size_t slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    static bool Shown(std::string_view path) {
        GameObject* object = Lookup(path);
        // A missing object fails the test instead of counting as hidden; otherwise a misspelt path
        // would satisfy every check that something is not shown.
        EXPECT_NE(object, nullptr) << path;
        return object && object->activeInHierarchy();
    }
    static std::string TextAt(std::string_view path) {
        GameObject* object = Lookup(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return text ? text->text() : std::string();
    }
    void ClickButton(std::string_view path) {
        Canvas::UpdateAllLayouts();
        // Uses Find rather than Lookup on purpose: Find skips hidden objects, so a button on a
        // closed panel fails here, as a player could not press it either.
        GameObject* button = GameObject::Find(path);
        ASSERT_NE(button, nullptr) << path;
        // Click returns the reason when it could not press the button, and an empty text when it
        // did.
        EXPECT_EQ(EventSystem::current()->Click(*button), "") << path;
    }
    void TapCity(std::string_view city) {
        // Needs the map panel open, because Find skips the map camera while it is inactive. The
        // tap takes effect in the Step at the end.
        auto* camera = GameObject::Find("CityMap/MapCamera")->GetComponent<Camera>();
        const Vector3 at =
            camera->WorldToScreenPoint(GameObject::Find(city)->transform().position());
        input_.Tap({at.x, at.y});
        world_.Step();
    }

    std::vector<std::string> played_;
    AudioEngine audio_{std::make_unique<testing::RecordingAudio>(played_)};
    // Declared before the runtime, physics and input systems built on it, so it outlives them.
    World world_;
    SceneRuntime runtime_{world_};
    PhysicsSystem physics_{world_};
    HeadlessInput input_;
    InputSystem inputSystem_{world_, input_};
    // Runs frames until the picker has made its cells and its worker is idle.
    void SettlePicker(PicturePicker& picker) {
        // The pause gives the worker time between frames. With 600 frames of 2 ms each, a stuck
        // worker is waited for at least 1.2 seconds before the check below fails.
        for (int frame = 0; frame < 600 && picker.working(); ++frame) {
            world_.Step();
            if (picker.working()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(picker.working());
    }
    // The cast is valid because SetUp found menu_ under this very type name.
    MenuManager& Garage() { return *static_cast<MenuManager*>(menu_); }

    Component* menu_ = nullptr;
    std::vector<std::filesystem::path> previousPath_;
};

TEST_F(MenuScene, OpensOnHomeWithTheMoneyTitleAndAboutTexts) {
    EXPECT_TRUE(Shown("Canvas/CanvasHome"));
    for (const char* panel : {"Canvas/CanvasSettings", "Canvas/CanvasGarage", "Canvas/CanvasMap",
                              "Canvas/CanvasAbout", "Canvas/CanvasGallery", "Canvas/CanvasMP3",
                              "Canvas/CanvasVideo", "Canvas/CanvasLoading", "CityMap/MapCamera"})
        EXPECT_FALSE(Shown(panel)) << panel;
    EXPECT_EQ(TextAt("Canvas/TopBar/Uang"), FormatN0(10000000));
    EXPECT_EQ(TextAt("Canvas/CanvasHome/Judul"), "LINTAS");
    EXPECT_EQ(TextAt("Canvas/CanvasAbout/DataJudul"), "Lintas");
    EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
}

TEST_F(MenuScene, EveryHomeButtonReachesItsPanelAndBackButtonsReturnHome) {
    const std::pair<const char*, const char*> buttons[] = {
        {"Garage", "Canvas/CanvasGarage"},     {"Map", "Canvas/CanvasMap"},
        {"Settings", "Canvas/CanvasSettings"}, {"About", "Canvas/CanvasAbout"},
        {"Gallery", "Canvas/CanvasGallery"},   {"MP3", "Canvas/CanvasMP3"},
        {"Video", "Canvas/CanvasVideo"}};
    for (const auto& [button, panel] : buttons) {
        ClickButton(std::string("Canvas/CanvasHome/") + button);
        EXPECT_TRUE(Shown(panel)) << button;
        EXPECT_FALSE(Shown("Canvas/CanvasHome")) << button;
        EXPECT_EQ(Shown("CityMap/MapCamera"), std::string(button) == "Map") << button;
        // Each panel has its own way back. Going home also matters to the loop, since the next
        // home button can be found only while its panel is shown.
        ClickButton(std::string(panel) + "/Kembali");
        EXPECT_TRUE(Shown("Canvas/CanvasHome")) << button;
    }
}

TEST_F(MenuScene, SettingsAndResetButtonsWriteTheProfile) {
    ClickButton("Canvas/CanvasHome/Settings");
    ClickButton("Canvas/CanvasSettings/SetirKiri");
    ClickButton("Canvas/CanvasSettings/GraphicHigh");
    ClickButton("Canvas/CanvasSettings/TrafficLow");
    ClickButton("Canvas/CanvasSettings/Malam");
    EXPECT_EQ(PlayerPrefs::GetString("Setir"), "Kiri");
    EXPECT_EQ(PlayerPrefs::GetString("Graphic"), "High");
    EXPECT_EQ(PlayerPrefs::GetString("Traffic"), "Low");
    EXPECT_EQ(PlayerPrefs::GetInt("daynight"), 1);
    ClickButton("Canvas/CanvasSettings/Kembali");

    // The reset asks first; "Batal" keeps everything.
    ClickButton("Canvas/CanvasHome/Reset");
    EXPECT_TRUE(Shown("Canvas/KonfirmasiHapus"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Setir"));
    ClickButton("Canvas/KonfirmasiHapus/Batal");
    EXPECT_FALSE(Shown("Canvas/KonfirmasiHapus"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Setir"));

    // "Batal" closed the question, so it has to be opened again before "Ya" can be found.
    ClickButton("Canvas/CanvasHome/Reset");
    ClickButton("Canvas/KonfirmasiHapus/Ya");
    EXPECT_FALSE(Shown("Canvas/KonfirmasiHapus"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Setir"));
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000000);
}

TEST_F(MenuScene, TwoTapsOnTheMapPickTheRouteAndPlayShowsTheLoadingPanel) {
    ClickButton("Canvas/CanvasHome/Map");
    world_.Step();  // the map camera's picker starts
    // The first tap fills the origin and the second the destination, after which the destination
    // indicator is hidden.
    TapCity("CityMap/Kota/Semarang");
    TapCity("CityMap/Kota/Malang");
    EXPECT_EQ(TextAt("Canvas/CanvasMap/KotaAsal"), "Semarang");
    EXPECT_EQ(TextAt("Canvas/CanvasMap/KotaTujuan"), "Malang");
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Semarang");
    EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), "Malang");
    EXPECT_FALSE(Shown("Canvas/CanvasMap/IndikatorTujuan"));

    ClickButton("Canvas/CanvasMap/Play");
    // No Step follows the click, so the click itself raises the overlay and closes the map; the
    // load behind it is not waited for.
    EXPECT_TRUE(Shown("Canvas/CanvasLoading"));
    EXPECT_FALSE(Shown("Canvas/CanvasMap"));
}

TEST_F(MenuScene, EveryCityOfTheMapCanBeTapped) {
    ClickButton("Canvas/CanvasHome/Map");
    world_.Step();
    const char* cities[] = {"Jakarta",    "Bandung",  "Semarang", "Solo",
                            "Yogyakarta", "Surabaya", "Malang",   "Banyuwangi"};
    // Taps alternate between the labels, so later cities replace earlier ones: Jakarta is the
    // origin at 0, Bandung the destination at 1, and Semarang takes the origin over at 2.
    for (std::size_t i = 0; i < std::size(cities); ++i) {
        TapCity(std::string("CityMap/Kota/") + cities[i]);
        const char* label =
            i % 2 == 0 ? "Canvas/CanvasMap/KotaAsal" : "Canvas/CanvasMap/KotaTujuan";
        EXPECT_EQ(TextAt(label), cities[i]);
    }
}


// A small PNG of one colour.
void WritePicture(const std::filesystem::path& file, uint8_t red) {
    Bitmap picture;
    picture.width = 64;
    picture.height = 32;
    picture.rgba.assign(64 * 32 * 4, 255);
    // Sets the first of each pixel's four bytes: a red of 40 gives 40, 255, 255, 255. Tests tell
    // pictures apart by rgba[0] after loading, which works because PNG keeps the values exactly.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) picture.rgba[i] = red;
    ASSERT_TRUE(SaveImageFile(picture, file.string()));
}

TEST_F(MenuScene, GarageBrowsesTheGeneratedCatalogBuysSelectsAndSendsThePoorToTheShop) {
    MenuManager& garage = Garage();
    ASSERT_EQ(garage.vehicleCount(), 6);
    EXPECT_EQ(garage.Values[0], 0);
    ClickButton("Canvas/CanvasHome/Garage");
    EXPECT_NE(GameObject::Find("Garasi"), nullptr);  // the stage shows with its panel
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    // Vehicle 0 was granted at the first start, so the garage offers to play it, not to buy it.
    EXPECT_TRUE(Shown("Canvas/CanvasGarage/Play"));
    EXPECT_FALSE(Shown("Canvas/CanvasGarage/Buy"));

    ClickButton("Canvas/CanvasGarage/NextCar");
    world_.Step();  // the old model goes at the end of the frame
    const auto models = GameObject::FindGameObjectsWithTag("Player");
    ASSERT_EQ(models.size(), 1u);
    // The new model has to stand exactly where the stage puts its vehicles.
    EXPECT_EQ(models[0]->transform().position(),
              GameObject::Find("Garasi/Meja/RespawnPoint")->transform().position());
    EXPECT_EQ(TextAt("Canvas/CanvasGarage/NamaKendaraan"), garage.vehicleNames[1]);
    EXPECT_EQ(TextAt("Canvas/CanvasGarage/HargaKendaraan"), FormatGroupedPrice(garage.Values[1]));
    EXPECT_TRUE(Shown("Canvas/CanvasGarage/Buy"));

    ClickButton("Canvas/CanvasGarage/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000000 - garage.Values[1]);
    // Buying stores the same value that the first start stores for the free vehicle under Car0.
    EXPECT_EQ(PlayerPrefs::GetInt("Car1"), 3);
    ClickButton("Canvas/CanvasGarage/Play");
    // Play stores the vehicle being browsed, index 1, as the choice and moves on to the map.
    EXPECT_EQ(PlayerPrefs::GetInt("CarID"), 1);
    EXPECT_TRUE(Shown("Canvas/CanvasMap"));
    // Find skips hidden objects, so null here means that the stage is no longer shown.
    EXPECT_EQ(GameObject::Find("Garasi"), nullptr);

    // Too little money: the shop replaces the garage, nothing is charged; its way back returns.
    PlayerPrefs::SetInt("Currency", 100);
    // Called directly because the map is open and the home panel's garage button cannot be
    // clicked. Browsing goes on from vehicle 1, so NextCar reaches vehicle 2, which is not owned
    // yet; hence the check on Car2.
    garage.TombolGarage();
    garage.NextCar();
    ClickButton("Canvas/CanvasGarage/Buy");
    EXPECT_TRUE(Shown("Canvas/Shop"));
    EXPECT_FALSE(Shown("Canvas/CanvasGarage"));
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("Car2"));
    ClickButton("Canvas/Shop/Kembali");
    EXPECT_FALSE(Shown("Canvas/Shop"));
    EXPECT_TRUE(Shown("Canvas/CanvasGarage"));
}

// Stored liveries are decoded on the garage's worker from its start: a vehicle browsed to
// comes to wear its picture without the browse step reading the file, and one whose stored
// file does not decode keeps the factory livery with a warning.
TEST_F(MenuScene, StoredLiveriesComeFromTheGaragesWorker) {
    testing::TempFolder pictures;
    WritePicture(pictures / "hijau.png", 40);
    std::ofstream(pictures / "rusak.jpg") << "not a picture";
    // The digit is the vehicle's index: vehicle 1 gets a proper picture, vehicle 2 a file that
    // cannot be decoded.
    PlayerPrefs::SetString("Gambar1", (pictures / "hijau.png").string());
    PlayerPrefs::SetString("Gambar2", (pictures / "rusak.jpg").string());
    // The menu from SetUp started before the paths were stored, so the scene is loaded afresh.
    // This replaces the old controller, and menu_ has to be looked up again before it is used.
    SceneManager::LoadScene("Menu");  // a garage that starts with them stored
    world_.Step();
    menu_ = GameObject::Find("Menu")->GetComponentByTypeName("MenuManager");
    MenuManager& garage = Garage();
    // Kept from before vehicle 2 is browsed to, as the texture it should still be wearing at the
    // end.
    const std::shared_ptr<Texture> factory2 = garage.vehicleMaterial[2]->mainTexture();
    ClickButton("Canvas/CanvasHome/Garage");
    ClickButton("Canvas/CanvasGarage/NextCar");
    // Looks at the material anew on each call, since its texture is swapped while frames run. Null
    // means there is no texture or it is not a Texture2D.
    auto worn = [&] { return dynamic_cast<Texture2D*>(garage.vehicleMaterial[1]->mainTexture().get()); };
    // The picture arrives from the worker at no fixed frame, so this waits for its red value of
    // 40, up to 600 frames.
    for (int frame = 0; frame < 600 && !(worn() && worn()->image().rgba[0] == 40); ++frame) {
        world_.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(worn(), nullptr);
    EXPECT_EQ(worn()->image().rgba[0], 40);

    // Taken before the browse, so that only lines logged from here on are counted.
    const std::uint64_t since = Log::lastNumber();
    ClickButton("Canvas/CanvasGarage/NextCar");
    // Leaves room for a late texture change or a second warning; exactly one warning is expected.
    for (int frame = 0; frame < 20; ++frame) world_.Step();
    EXPECT_EQ(garage.vehicleMaterial[2]->mainTexture(), factory2);
    int warnings = 0;
    for (const LogLine& line : Log::Since(since))
        warnings += line.level == LogLevel::Warning && line.text.find("factory livery") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(MenuScene, PickerShowsAFoldersPicturesAndThePickedOneBecomesTheStoredLivery) {
    testing::TempFolder pictures;
    WritePicture(pictures / "merah.png", 250);
    // The capital extension checks that pictures are recognised whatever the case of their ending.
    WritePicture(pictures / "biru.PNG", 10);
    std::ofstream(pictures / "rusak.jpg") << "not a picture";
    std::ofstream(pictures / "catatan.txt") << "skipped";
    std::filesystem::create_directory(pictures / "liburan");

    MenuManager& garage = Garage();
    ClickButton("Canvas/CanvasHome/Garage");
    ClickButton("Canvas/CanvasGarage/NextCar");
    ClickButton("Canvas/CanvasGarage/CariGambar");
    auto* picker = GameObject::Find("Canvas/PemilihGambar")->GetComponent<PicturePicker>();
    ASSERT_NE(picker, nullptr);
    // Points the picker at the test's own folder instead of wherever it opened.
    picker->Browse(pictures.path().string());
    SettlePicker(*picker);
    // The folder first, then the pictures by name; the text file is left out.
    ASSERT_EQ(picker->cellCount(), 4);
    // biru.PNG and merah.png decode; the folder has no thumbnail, and rusak.jpg is listed without
    // one.
    EXPECT_EQ(picker->thumbnailCount(), 2);
    EXPECT_EQ(TextAt("Canvas/PemilihGambar/Daftar/Isi/liburan/Label"), "[liburan]");

    const std::shared_ptr<Texture> factory = garage.vehicleMaterial[1]->mainTexture();
    // Cells run liburan 0, biru.PNG 1, merah.png 2, rusak.jpg 3. A pick that does not decode names
    // the file in the status line and changes neither the livery nor the store; the picker stays
    // open for another try.
    picker->Choose(3);  // rusak.jpg
    SettlePicker(*picker);
    EXPECT_NE(TextAt("Canvas/PemilihGambar/Status").find("rusak.jpg"), std::string::npos);
    EXPECT_EQ(garage.vehicleMaterial[1]->mainTexture(), factory);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gambar1"));

    ClickButton("Canvas/PemilihGambar/Daftar/Isi/merah.png");
    // The picked file is loaded on the worker, so the livery, the stored path and the closed
    // picker can be checked only once it is idle.
    SettlePicker(*picker);
    EXPECT_FALSE(Shown("Canvas/PemilihGambar"));
    EXPECT_EQ(PlayerPrefs::GetString("Gambar1"), (pictures / "merah.png").string());
    auto* livery = dynamic_cast<Texture2D*>(garage.vehicleMaterial[1]->mainTexture().get());
    ASSERT_NE(livery, nullptr);
    EXPECT_EQ(livery->image().rgba[0], 250);
    // Both materials share one texture object; the picture is not decoded a second time for this
    // one.
    EXPECT_EQ(garage.vehicleKaca[1]->mainTexture().get(), livery);

    // Browsing away and back puts the stored picture on again; a reset brings the factory one.
    garage.vehicleMaterial[1]->SetMainTexture(factory);
    garage.PrevCar();
    garage.NextCar();
    EXPECT_EQ(garage.vehicleMaterial[1]->mainTexture().get(), livery);
    garage.ResetLivery();
    EXPECT_EQ(garage.vehicleMaterial[1]->mainTexture(), factory);
    // The reset removes the stored path as well, so the picture does not come back on the next
    // visit.
    EXPECT_FALSE(PlayerPrefs::HasKey("Gambar1"));

    // A stored picture that is gone falls back to the factory livery with a warning.
    PlayerPrefs::SetString("Gambar1", (pictures / "hilang.png").string());
    // The material wears the factory texture after the reset, so the check below would pass
    // without any fallback. A blank 4 by 4 texture makes the fallback do the work.
    garage.vehicleMaterial[1]->SetMainTexture(std::make_shared<Texture2D>(4, 4));
    garage.PrevCar();
    garage.NextCar();
    EXPECT_EQ(garage.vehicleMaterial[1]->mainTexture(), factory);
    // Unlike a reset, the fallback keeps the stored path although its file is gone.
    EXPECT_TRUE(PlayerPrefs::HasKey("Gambar1"));
}

}  // namespace
}  // namespace lintas::menutest
