// WebView: liveries from the web. BrowseWeb opens the livery search page (its endpoint and
// phrase are settings) in the web view; CurrentViewUrl downloads the picture at an address on
// a worker (https only, limits of WebDownload), decodes it only as PNG or JPEG within the
// livery picture limits and puts it on the current vehicle's body material, for this run
// only: the glass and the stored liveries stay as they were. The garage's address field
// takes the address (typed through the console, or pasted from the clipboard); what is
// refused is said on the panel and in the log. Depends on the device's download and
// clipboard, the garage's livery pictures and MenuManager, render materials and the UI.
#pragma once

#include <memory>
#include <string>

#include "menu/menu_manager.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/device/web_download.h"
#include "platform/media/media_worker.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"

namespace lintas {

class WebView : public Component {
public:
    Ref<Text> inputcurrent;
    std::string url;
    std::string currenturl;
    std::shared_ptr<Material> vehicleMaterial;
    // The garage: when set, the body material of the vehicle it shows.
    Ref<MenuManager> garage;
    Ref<Text> addressField;
    Ref<Text> status;

    void BrowseWeb();
    void CurrentViewUrl(std::string viewurl);
    Routine Loading(std::string address);
    // The address field's buttons: take the clipboard's text, and load what the field holds.
    void PasteAddress();
    void LoadAddress();

    // The search page from the settings; empty when they name none.
    [[nodiscard]] static std::string SearchPage();
    // For tests' own servers.
    static void SetDownloadLimits(DownloadLimits limits);

private:
    [[nodiscard]] Material* BodyMaterial() const;
    void Say(const std::string& text);

    std::unique_ptr<MediaWorker> worker_;
};

}  // namespace lintas
