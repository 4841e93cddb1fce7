// The menu's component declarations.
#include "menu/menu_types.h"

#include "menu/button_click.h"
#include "menu/controls_types.h"
#include "menu/garage_stage.h"
#include "menu/map_tap_picker.h"
#include "menu/menu_manager.h"
#include "menu/panel_switch.h"
#include "menu/picture_picker.h"
#include "menu/settings_types.h"
#include "menu/template_manager.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/core/registry.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/asset_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {

// Ties each name to a member of MenuManager. Scene files know the field by the string, not by the
// C++ identifier, so a member can be renamed freely while its string stays; changing a string
// breaks the scenes that use it.
void RegisterMenuManagerFields(ClassBuilder<MenuManager>& c) {
    using M = MenuManager;
    // Not every public member is listed: async is left out because LoadSceneWithProgress assigns
    // it at run time. ID, rewarded and reload are working state yet listed, so a scene can give
    // them a starting value. A scene that stored rewarded as true would have the first Update hide
    // Shop, show CanvasGarage and clear the flag. vehicleCount takes its number from vehicleNames
    // alone, so that list sets the size of the catalog.
    c.Field("CanvasHome", &M::CanvasHome)
        .Field("CanvasSettings", &M::CanvasSettings)
        .Field("CanvasGarage", &M::CanvasGarage)
        .Field("CanvasMap", &M::CanvasMap)
        .Field("CanvasAbout", &M::CanvasAbout)
        .Field("CanvasGallery", &M::CanvasGallery)
        .Field("CanvasMP3", &M::CanvasMP3)
        .Field("CanvasVideo", &M::CanvasVideo)
        .Field("CanvasLoading", &M::CanvasLoading)
        .Field("MapCamera", &M::MapCamera)
        .Field("Uang", &M::Uang)
        .Field("Judul", &M::Judul)
        .Field("DataJudul", &M::DataJudul)
        .Field("DataVersi", &M::DataVersi)
        .Field("Developer", &M::Developer)
        .Field("Publisher", &M::Publisher)
        .Field("Play", &M::Play)
        .Field("Buy", &M::Buy)
        .Field("Shop", &M::Shop)
        .Field("vehicleNameText", &M::vehicleNameText)
        .Field("vehiclePriceText", &M::vehiclePriceText)
        .Field("audioSource", &M::audioSource)
        .Field("kliksound", &M::kliksound)
        .Field("loadingBar", &M::loadingBar)
        .Field("RespawnPoint", &M::RespawnPoint)
        .Field("ID", &M::ID)
        .Field("vehicleNames", &M::vehicleNames)
        .Field("Values", &M::Values)
        .Field("vehicles", &M::vehicles)
        .Field("vehicleMaterial", &M::vehicleMaterial)
        .Field("vehicleKaca", &M::vehicleKaca)
        .Field("vehicleLivery", &M::vehicleLivery)
        .Field("rewarded", &M::rewarded)
        .Field("reload", &M::reload)
        .Field("sapi", &M::sapi)
        .Field("Kucing", &M::Kucing)
        .Field("picker", &M::picker);
}

// Makes methods callable by name, for button bindings and the console. Each is passed as a plain
// member pointer, so giving one of them an overload would make its line ambiguous and stop the
// build.
void RegisterMenuManagerOperations(ClassBuilder<MenuManager>& c) {
    using M = MenuManager;
    // LoadSceneWithProgress has no name here: it is a coroutine and has to be started, which
    // GantiScenePlay does. Most of these take no argument; GantiScenePlay and GantiScene take a
    // scene name, daynight and TombolOtherGame a number.
    c.Operation("TombolHome", &M::TombolHome)
        .Operation("TombolSettings", &M::TombolSettings)
        .Operation("TombolGarage", &M::TombolGarage)
        .Operation("TombolMap", &M::TombolMap)
        .Operation("TombolAbout", &M::TombolAbout)
        .Operation("TombolGallery", &M::TombolGallery)
        .Operation("TombolMP3", &M::TombolMP3)
        .Operation("TombolVideo", &M::TombolVideo)
        .Operation("TombolLoading", &M::TombolLoading)
        .Operation("TombolPlay", &M::TombolPlay)
        .Operation("GantiScenePlay", &M::GantiScenePlay)
        .Operation("GantiScene", &M::GantiScene)
        .Operation("SetirTombol", &M::SetirTombol)
        .Operation("SetirTilt", &M::SetirTilt)
        .Operation("SetirKiri", &M::SetirKiri)
        .Operation("GraphicLow", &M::GraphicLow)
        .Operation("GraphicMedium", &M::GraphicMedium)
        .Operation("GraphicHigh", &M::GraphicHigh)
        .Operation("TrafficLow", &M::TrafficLow)
        .Operation("TrafficMedium", &M::TrafficMedium)
        .Operation("TrafficHigh", &M::TrafficHigh)
        .Operation("daynight", &M::daynight)
        .Operation("LoadValues", &M::LoadValues)
        .Operation("UpdateUI", &M::UpdateUI)
        .Operation("Hapus", &M::Hapus)
        .Operation("PlayAudio", &M::PlayAudio)
        .Operation("TombolRate", &M::TombolRate)
        .Operation("TombolMore", &M::TombolMore)
        .Operation("TombolPrivacyPolicy", &M::TombolPrivacyPolicy)
        .Operation("TombolInstagram", &M::TombolInstagram)
        .Operation("TombolYoutube", &M::TombolYoutube)
        .Operation("TombolOtherGame", &M::TombolOtherGame);
}

// Adds to the same builder as the two functions above, so the garage's operations belong to
// MenuManager and not to a type of their own.
void RegisterGarageOperations(ClassBuilder<MenuManager>& c) {
    using M = MenuManager;
    // ApplyLivery and onRewardedVideoEvent are absent: the first needs a decoded texture, the
    // second is reached through the RewardHook interface.
    c.Operation("NextCar", &M::NextCar)
        .Operation("PrevCar", &M::PrevCar)
        .Operation("SelectCar", &M::SelectCar)
        .Operation("BuyCar", &M::BuyCar)
        .Operation("TotalBayar", &M::TotalBayar)
        .Operation("CariGambarBody", &M::CariGambarBody)
        .Operation("ImageLoaded", &M::ImageLoaded)
        .Operation("ResetLivery", &M::ResetLivery)
        .Operation("PilihTemplate", &M::PilihTemplate)
        .Operation("FreeMoney", &M::FreeMoney);
}

// Takes the registry, not MenuManager's builder, because each component here is a type of its own.
void RegisterGarageHelpers(TypeRegistry& registry) {
    // onPicked is a field so that a scene can say who hears about a finished pick. Choose takes
    // the entry's position in the sorted folder list, the same number the picker's own cells pass
    // to it.
    registry.Register<PicturePicker>("PicturePicker")
        .Field("grid", &PicturePicker::grid)
        .Field("folderText", &PicturePicker::folderText)
        .Field("statusText", &PicturePicker::statusText)
        .Field("onPicked", &PicturePicker::onPicked)
        .Operation("Open", &PicturePicker::Open)
        .Operation("Close", &PicturePicker::Close)
        .Operation("Browse", &PicturePicker::Browse)
        .Operation("BrowsePictures", &PicturePicker::BrowsePictures)
        .Operation("BrowseUp", &PicturePicker::BrowseUp)
        .Operation("Choose", &PicturePicker::Choose);
    // Fields only: this type offers nothing to call by name.
    registry.Register<TemplateManager>("TemplateManager")
        .Field("Template1", &TemplateManager::Template1)
        .Field("Template2", &TemplateManager::Template2)
        .Field("Template3", &TemplateManager::Template3)
        .Field("DataJudul1", &TemplateManager::DataJudul1)
        .Field("DataJudul2", &TemplateManager::DataJudul2)
        .Field("DataJudul3", &TemplateManager::DataJudul3);
    registry.Register<GarageTurntable>("GarageTurntable")
        .Field("degreesPerSecond", &GarageTurntable::degreesPerSecond);
    registry.Register<PanelStage>("PanelStage").Field("stage", &PanelStage::stage);
    // Show and Hide take no argument, so the panel they act on comes from the component's own
    // field: one PanelSwitch for each panel.
    registry.Register<PanelSwitch>("PanelSwitch")
        .Field("panel", &PanelSwitch::panel)
        .Operation("Show", &PanelSwitch::Show)
        .Operation("Hide", &PanelSwitch::Hide);
}

}  // namespace

void RegisterMenuTypes(TypeRegistry& registry) {
    // The builder is kept in a variable because three functions extend it in turn. Registering the
    // type once and passing the builder by reference keeps all its fields and operations in a
    // single declaration.
    auto menu = registry.Register<MenuManager>("MenuManager");
    RegisterMenuManagerFields(menu);
    RegisterMenuManagerOperations(menu);
    RegisterGarageOperations(menu);
    RegisterGarageHelpers(registry);
    // The settings components declare themselves through their own function, as the controls page
    // does at the end. A new menu component needs an entry in one of these places before a scene
    // can name it.
    RegisterSettingsTypes(registry);
    registry.Register<ButtonClick>("ButtonClick")
        .Field("from", &ButtonClick::from)
        .Field("to", &ButtonClick::to);
    registry.Register<MapTapPicker>("MapTapPicker")
        .Field("onPick", &MapTapPicker::onPick)
        .Field("maxDistance", &MapTapPicker::maxDistance)
        .Field("pickLayers", &MapTapPicker::pickLayers);
    RegisterControlsPageTypes(registry);
}

}  // namespace lintas
