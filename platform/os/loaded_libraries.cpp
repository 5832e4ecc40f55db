#include "platform/os/loaded_libraries.h"

#include <dlfcn.h>
#include <link.h>

namespace plat {

void KeepLoadedLibrariesMapped() {
#if defined(ORVEX_SANITIZE)
  // RTLD_NOLOAD loads nothing: it only marks each resident library as never to be unloaded.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace plat
