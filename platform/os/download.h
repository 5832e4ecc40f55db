// Downloading an address into a file, as URLDownloadToFileA: https only, the peer's
// certificate and host checked, bounded in time and size, and the file replaced whole.
#pragma once
#include <string>

namespace win {

// The largest answer taken (bytes); a longer one fails.
inline constexpr long kDownloadLimit = 64 * 1024;

// 0 when the answer of the https:// address (status below 400, at most kDownloadLimit bytes,
// within 10 s to connect and 30 s in all) was written to the file (through file.tmp, renamed
// onto it); otherwise an error number and nothing is written or left behind. Any other
// scheme is refused before connecting; redirections are followed to https only. The test
// hook plat::hooks::download answers instead when set.
int DownloadToFile(const std::string& url, const std::string& file);

}  // namespace win

namespace plat::test {
// A CA certificate file the peer check also trusts; honoured only in test mode (empty: none).
void SetDownloadCaFile(const std::string& path);
}  // namespace plat::test
