// The 56 records of a freshly installed config/config.sol. The media builder writes them into
// the run folder; the simulator's reader gives them to records it cannot read.
#pragma once

inline constexpr int kDefaultSettingsRecordCount = 56;
inline constexpr const char* DefaultSettingsRecords[kDefaultSettingsRecordCount] = {
    "v1.5", "1024", "metx", "meob", "sode", "brtx", "assf", "asac", "leac", "10  ",  //  0 -  9
    "0   ", "muon", "0   ", "0   ", "0   ", "N   ", "mpon", "neon", "clon", "gaon",  // 10 - 19
    "gfon", "1   ", "1   ", "1   ", "efme", "pson", "nlon", "ATSA", "CPOD", "APCD",  // 20 - 29
    "100 ", "GCSD", "GESD", "GPAD", "FSPA", "DLEA", "CFLA", "CBRA", "NFOA", "ASED",  // 30 - 39
    "SYMA", "CSOA", "MUSA", "3DSD", "80  ", "55  ", "AUFA", "SHAA", "SHNA", "LODA",  // 40 - 49
    "MLOD", "RSCA", "SOHS", "3   ", "SPRA", "ACPA",                                  // 50 - 55
};
