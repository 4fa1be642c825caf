#pragma once
// Loads the two hot-patch files once at start-up, after the patcher and before any
// manager is made:
//
//   HotPatchLoader loader;
//   patcher->AddNotExistDeletePatch(loader.PatchList);   // unlisted patch files go
//   ...                                                  // the patcher's run
//   loader.LoadFix();
//
// A patch comes from the application's packaged resources (a text asset named like
// the file without ".bytes"), else from the data folder, but only when the version
// list of this run names the file and its bytes have the listed size and CRC (the
// patcher confirmed it; the loader checks the very bytes it loads again). A patch
// that fails to load is logged and its module runs unpatched; the other still loads.
#include <string>
#include <vector>

class HotPatchLoader {
public:
    // The main code module (screens, stores, network, start-up) and the first-pass
    // module (the static data tables), each "<module>.patch.bytes".
    static constexpr const char* MainPatchName = "zy_client.patch.bytes";
    static constexpr const char* FirstPassPatchName = "zy_tables.patch.bytes";

    HotPatchLoader();

    // Loads every patch of PatchList in order; true when none failed.
    bool LoadFix();
    // Loads one patch; false when it was there and failed (a missing one is no failure).
    bool LoadHotPatchFile(const std::string& name);

    std::vector<std::string> PatchList;
    std::string m_SavePatchFolderPath;
};
