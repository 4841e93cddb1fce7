// UiAssetBridge: lets the UI's sprite and texture fields, written by asset name in scene files,
// find their pictures in the render module's shared catalog. Depends on ui (ui_codecs.h),
// render (textures, overlay ids) and scene (assets).
#pragma once

namespace lintas {

// Installs the UI's resolvers; a name that names no picture stays unset (logged once).
void InstallUiAssetResolvers();

}  // namespace lintas
