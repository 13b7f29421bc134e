// Serves the page to the web view from the assets compiled into the executable, under the private scheme.
#pragma once

#include <webkit2/webkit2.h>

namespace tessaline {

void register_asset_scheme(WebKitWebContext* context);

}  // namespace tessaline
