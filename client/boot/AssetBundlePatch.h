#pragma once
// The patcher: brings the data folder up to date with the patch server before any
// asset loads. One run (FullPatch, a routine): the expansion file on a first run,
// the version list, the bundles the CRC table does not confirm, those of them whose
// file already has the listed size read once in place (a match is recorded, not
// fetched), a size prompt for what is left to fetch, downloads on three workers,
// each bundle checked into the CRC table. A failed bundle is tried again after a
// pause that grows (at once, 1 s, 2 s, 4 s); after its fifth failure in a row the
// run shows the "Download Error" dialog, and closing it starts another round of
// tries, so a server that answers again is used again without a restart.
// It shows its progress on the patch view it sits on ("num_spend", "patch_slider").
//
// A bundle found damaged once loaded (ForgetDamagedFile) loses its record in the
// CRC table, so the next run reads it again and fetches it when it differs.
//
// The boot's use:
//   patcher->AddNotExistDeletePatch(hotPatchLoader.PatchList);
//   patcher->LoadPatchMessage(defaultPatchText);
//   co_await patcher->FullPatch();
//   patcher->DeleteNotExistPatch();
//   engine::Destroy(patcher);
//
// Every file it writes or deletes is named by a relative path of plain segments
// below the data folder; other names from the version list fail as bundles that
// cannot be downloaded. The files the run confirmed (CheckedFile) are what the
// hot-patch loader may load from the data folder.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/boot/BundleVersion.h"
#include "client/boot/HttpDownload.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class TextAsset;
class UIText;
}  // namespace engine

// The index of a patch message line.
enum class PatchUIMessageType : int32_t {
    eMsg_OBB_Install = 0,
    eMsg_Wating_Loading_Local_Data = 1,
    eMsg_Wating_Download_Dialog = 2,   // {0}: MB to download
    eMsg_Wating_DownLoading_Data = 3,  // {0} done, {1} changed, {2} per cent
    eMsg_Wating_Checking_Update = 4,
    eMsg_Network_Ungelivable = 5,
    eMsg_Network_Error = 6,
    // Why a download failed, in the failure dialogs (the log keeps the technical text).
    eMsg_Error_Timeout = 7,
    eMsg_Error_Status = 8,  // {0}: the status line
    eMsg_Error_Connection = 9,
    eMsg_Error_WrongAnswer = 10,
    eMsg_Error_DiskFull = 11,
    eMsg_Error_Write = 12,
    eMsg_Error_Checksum = 13,
    eMsg_Error_Refused = 14,
    // On the patch view, in place of message 5, when the failure is not the network's.
    eMsg_Patch_Stopped = 15,
};

// One bundle that failed at least once.
class RetryBundle {
public:
    explicit RetryBundle(BundleVersion::BundleCRC entry) : bundleCRC(std::move(entry)) {}
    BundleVersion::BundleCRC bundleCRC;
    int32_t retryCount = 0;
    bool IsTrying = false;
    std::string Error;
    HttpDownload::Failure Reason = HttpDownload::Failure::None;  // of the last failure
    // Unscaled game time before which it is not tried again (the pause after a failure).
    double m_NotBefore = 0;
    // Marks it handed out; false when it already is.
    bool DoRetry();
};

class AssetBundlePatch : public engine::Behaviour {
public:
    static constexpr const char* VersionBundeName = "version";
    static constexpr const char* CRCTableName = "version.dat";
    static constexpr const char* USE_OBB = "USE_OBB";

    // The build bundle version of the list fetched by the last check that found a
    // stored copy longer than 8 bytes, in decimal; empty before.
    static inline std::string BuildBundleVersion;

    ~AssetBundlePatch() override;

    void LoadPatchMessage(const std::shared_ptr<engine::TextAsset>& asset);
    engine::Routine FullPatch();
    void AddNotExistDeletePatch(const std::vector<std::string>& names);
    void DeleteNotExistPatch();
    static void DeleteVersionData(const std::string& dataFolder);
    // The expansion-file step (first step of every run).
    engine::Routine OBB_Patch(std::string dataFolder);
    void PatchProgress(float value);
    // Raises the completed count and shows it, as a completion does (no caller).
    void UpdateProgress();
    // The folder of the files shipped inside the application (no caller).
    static std::string GetPackagedDataPath();

    // A listed file this process's last run found or made good in the data folder
    // (name, CRC, size); null for any other name.
    static const BundleVersion::BundleCRC* CheckedFile(const std::string& bundleName);
    // Forgets them, as the start of a run does.
    static void ResetCheckedFiles();
    // A file of the data folder (a relative name) whose content proved damaged once
    // in use: its CRC record goes, so the next run reads it again, and one error
    // names it and `why`. Raises DamagedFileFound once per name until the next run.
    static void ForgetDamagedFile(const std::string& dataFolder, const std::string& name, const std::string& why);
    static engine::Event<const std::string&>& DamagedFileFound();

    // True while the download-size prompt waits for the player's tap.
    static bool IsAskingToDownload() { return ms_AskingToDownload; }

    // The pause before the next try of a bundle that failed `failures` times in a row.
    static double RetryPause(int32_t failures);
    // Files read in place in one frame: until about this many bytes or files (a frame
    // of some 15 ms here), so the patch view keeps drawing.
    static constexpr int64_t kCheckBytesPerFrame = 4 << 20;
    static constexpr int32_t kCheckFilesPerFrame = 128;

    std::string DestDataDir;
    std::shared_ptr<BundleVersion> m_bundleVersion;
    int32_t m_allFilesCount = 0;
    int32_t m_completeCount = 0;
    int64_t m_patchTotalSize = 0;
    std::vector<BundleVersion::BundleCRC> m_PatchList;
    std::vector<BundleVersion::BundleCRC> m_BigFileList;
    std::vector<RetryBundle> m_RetryBundle;
    std::vector<std::string> m_MsgPatchList;
    std::vector<std::string> m_NotExistDeletePatchList;
    engine::Ref<engine::UIText> m_PatchText;
    engine::Ref<engine::Slider> m_PatchSlider;

protected:
    void Awake() override;

private:
    engine::Routine CheckVersion(HttpDownload& worker, std::string url, std::string path);
    bool ChooseChangedBundles();
    // Reads the changed bundles whose file has the listed size: a match is recorded and
    // leaves the list, a mismatch is deleted; then counts what is left to fetch.
    engine::Routine CheckInPlace();
    engine::Routine ShowSizePrompt();
    engine::Routine ShowFailure(std::string text, bool loopLock, bool network = true);
    // The player's text for a failure (the patch message of its kind), or `error` when
    // the messages have no such line.
    std::string FailureText(HttpDownload::Failure kind, const std::string& error) const;
    bool LoadVersionList(const std::vector<uint8_t>& bytes, uint32_t crc);
    void OnDownloadComplete(const BundleVersion::BundleCRC& entry);
    void RecordFailure(const BundleVersion::BundleCRC& entry, const std::string& error, HttpDownload::Failure kind);
    void OnWorkerFailure(const BundleVersion::BundleCRC& entry, HttpDownload& worker);
    std::optional<BundleVersion::BundleCRC> NextBundle();
    // One hand-out pass; true when it found nothing to do with every worker idle
    // and no failed bundle waiting for its pause.
    bool HandOut(const std::string& serverBase);
    // The download rounds: until every bundle is in, the failure dialog after each
    // round that ends with a bundle that failed five times.
    engine::Routine DownloadAll(std::string serverBase);
    void ShowMessage(PatchUIMessageType index, float progress);
    float PatchSizeMB() const;

    std::vector<std::unique_ptr<HttpDownload>> m_Workers;
    size_t m_DownloadIndex = 0;
    bool m_OwnsErrorDelegate = false;
    bool m_TableLoaded = false;
    static inline std::map<std::string, BundleVersion::BundleCRC> ms_CheckedFiles;
    static inline bool ms_AskingToDownload = false;
    static inline std::set<std::string> ms_DamagedFiles;  // reported since the last run began
};
