// The sanitizer build's leak check names a leak by the library that made it, which it can
// only do while that library is still mapped at exit. The GL driver is unloaded when the
// window closes, so after the context is made the sanitizer build pins every loaded library;
// other builds do nothing here.
#pragma once

namespace plat {

void KeepLoadedLibrariesMapped();

}  // namespace plat
