/*
 * Brings the local bundle folder in line with the server's version list. FullPatch drives it all:
 * the expansion file first, then the CRC table, the version list, a comparison that fills
 * m_PatchList, and the downloads. Three workers run as routines beside a loop that polls them once
 * per frame through HandOut; they report back through a completion callback and the shared
 * ErrorDelegate. Failed bundles gather in m_RetryBundle and leave it once their download passes
 * its check. ms_CheckedFiles keeps the entries that passed.
 */
#include "client/boot/AssetBundlePatch.h"

#include <algorithm>
#include <cstring>

#include "client/assets/AssetBundleManager.h"
#include "client/net/AndroidObb.h"
#include "client/net/SetupText.h"
#include "client/net/UpdateNetwork.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/HintUI.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/web/WebRequest.h"
#include "native/patch/CrcTable.h"
#include "native/patch/SafePath.h"
#include "native/patch/UnZip.h"

namespace {

// Builds the number byte by byte, lowest first, so neither the alignment of p nor the byte order
// of the machine matters: 10 27 00 00 (hex) gives 10000. Four readable bytes are required.
uint32_t ReadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Depth first: a child is tested, then its whole subtree, then the next sibling, and the first
// match wins. The starting transform itself is not tested and must not be null.
engine::Transform* FindDeep(engine::Transform* t, std::string_view name) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (c->name() == name) return c;
        if (engine::Transform* d = FindDeep(c, name)) return d;
    }
    return nullptr;
}

// An empty folder name stays empty; adding a slash to it would turn it into the root of the file
// system.
std::string Folder(const std::string& dir) { return dir.empty() || dir.back() == '/' ? dir : dir + "/"; }

// A failure the link is to blame for (the patch view then says the network is unsteady).
bool IsNetwork(HttpDownload::Failure kind) {
    return kind == HttpDownload::Failure::Timeout || kind == HttpDownload::Failure::Connection ||
           kind == HttpDownload::Failure::None;
}

}  // namespace

// Claims the one pending try of a failed bundle. False means it was claimed before: it is either
// being downloaded now or has used up its tries. RecordFailure and DownloadAll clear the claim to
// allow another try.
bool RetryBundle::DoRetry() {
    if (IsTrying) return false;
    IsTrying = true;
    return true;
}

AssetBundlePatch::~AssetBundlePatch() {
    // The download routines use the workers: they end first.
    StopAllRoutines();
    // The delegate is shared by all workers and captures this object, so it must not outlive it.
    // The flag keeps an object that never set the delegate from clearing another's.
    if (m_OwnsErrorDelegate) HttpDownload::ErrorDelegate = nullptr;
    // Stopping the routines may have cut ShowSizePrompt off in its wait, before it could lower
    // this flag.
    ms_AskingToDownload = false;
}

void AssetBundlePatch::Awake() {
    BundleVersion::RegisterAssetClass();
    if (engine::Transform* t = FindDeep(transform(), "num_spend")) m_PatchText = t->GetComponent<engine::UIText>();
    if (engine::Transform* t = FindDeep(transform(), "patch_slider")) m_PatchSlider = t->GetComponent<engine::Slider>();
}

// Splits the text into lines whose position is the PatchUIMessageType value. Empty lines are kept,
// since dropping one would shift every message after it: "a\n\nb" gives three entries. A null
// asset leaves the earlier list in place.
void AssetBundlePatch::LoadPatchMessage(const std::shared_ptr<engine::TextAsset>& asset) {
    ZY_HOTFIX("AssetBundlePatch.LoadPatchMessage", asset.get());
    if (!asset) return;
    std::vector<std::string> lines;
    const std::string_view text = asset->text();
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        lines.emplace_back(text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    m_MsgPatchList = std::move(lines);
}

void AssetBundlePatch::AddNotExistDeletePatch(const std::vector<std::string>& names) {
    ZY_HOTFIX("AssetBundlePatch.AddNotExistDeletePatch");
    m_NotExistDeletePatchList.insert(m_NotExistDeletePatchList.end(), names.begin(), names.end());
}

void AssetBundlePatch::DeleteNotExistPatch() {
    ZY_HOTFIX("AssetBundlePatch.DeleteNotExistPatch");
    const std::string folder =
        DestDataDir.empty() ? engine::Application::persistentDataPath() + "/Data/" : Folder(DestDataDir);
    for (const std::string& name : m_NotExistDeletePatchList) {
        // A name that does not resolve to a path inside the folder is logged and skipped, and the
        // other names are still handled.
        const std::optional<std::string> path = zynative::ResolveInside(folder, name);
        if (!path) {
            engine::Debug::LogError("DeleteNotExistPatch: refused file name \"" + name + "\"");
            continue;
        }
        if (engine::Files::Exists(*path)) engine::Files::Delete(*path);
        ms_CheckedFiles.erase(name);
    }
    m_NotExistDeletePatchList.clear();
}

// Removes only the CRC table, not the bundles. The next patch then finds no record for them, and
// CheckInPlace reads each file of the right size again instead of fetching it.
void AssetBundlePatch::DeleteVersionData(const std::string& dataFolder) {
    ZY_HOTFIX_S("AssetBundlePatch.DeleteVersionData", dataFolder);
    const std::string path = Folder(dataFolder) + CRCTableName;
    if (engine::Files::Exists(path)) engine::Files::Delete(path);
}

void AssetBundlePatch::PatchProgress(float value) {
    ZY_HOTFIX("AssetBundlePatch.PatchProgress", value);
    if (m_PatchSlider) m_PatchSlider->SetValue(std::max(0.0f, value));
}

void AssetBundlePatch::UpdateProgress() {
    ZY_HOTFIX("AssetBundlePatch.UpdateProgress");
    ++m_completeCount;
    ShowMessage(PatchUIMessageType::eMsg_Wating_DownLoading_Data,
                m_allFilesCount > 0 ? static_cast<float>(m_completeCount) / static_cast<float>(m_allFilesCount) : 1.0f);
}

std::string AssetBundlePatch::GetPackagedDataPath() {
    ZY_HOTFIX_SR("AssetBundlePatch.GetPackagedDataPath");
    return engine::Resources::Root();
}

void AssetBundlePatch::ResetCheckedFiles() {
    ms_CheckedFiles.clear();
    ms_DamagedFiles.clear();
}

// The event is created on the first call, so code that runs during static initialisation can
// already subscribe to it.
engine::Event<const std::string&>& AssetBundlePatch::DamagedFileFound() {
    static engine::Event<const std::string&> event;
    return event;
}

// Takes back the trust in one file. Its CRC record must go as well, or ChooseChangedBundles would
// go on accepting the file by its record and never fetch it again. The record is dropped at every
// call, but the log line and the event come once per name until ResetCheckedFiles.
void AssetBundlePatch::ForgetDamagedFile(const std::string& dataFolder, const std::string& name, const std::string& why) {
    ZY_HOTFIX_S("AssetBundlePatch.ForgetDamagedFile", dataFolder, name, why);
    ms_CheckedFiles.erase(name);
    const bool dropped = ForgetCRCTableFile(Folder(dataFolder).c_str(), CRCTableName, name.c_str()) != 0;
    if (!ms_DamagedFiles.insert(name).second) return;
    engine::Debug::LogError(engine::Format("Damaged file {0} ({1}): {2}", name, why,
                                           dropped ? "its CRC record is dropped; the next patch fetches it again"
                                                   : "it had no CRC record; the next patch checks it"));
    DamagedFileFound().Invoke(name);
}

// Seconds to wait after a number of failures, doubling up to a limit: 1, 2, 4, then 8 from the
// fourth failure on. The limit on the exponent also keeps the shift in range.
double AssetBundlePatch::RetryPause(int32_t failures) {
    if (failures <= 0) return 0;
    return static_cast<double>(1 << std::min(failures - 1, 3));
}

// Null means the file has not been confirmed since the last reset. The pointer looks into
// ms_CheckedFiles, so it must not be kept across ResetCheckedFiles, DeleteNotExistPatch or
// ForgetDamagedFile, which remove entries.
const BundleVersion::BundleCRC* AssetBundlePatch::CheckedFile(const std::string& bundleName) {
    auto it = ms_CheckedFiles.find(bundleName);
    return it == ms_CheckedFiles.end() ? nullptr : &it->second;
}

// Without loaded messages or a label only the slider moves. The downloading line is a format with
// files done, files in all and percent: 3 of 12 at progress 0.25 passes 3, 12 and 25. An index
// past the end of the list clears the label.
void AssetBundlePatch::ShowMessage(PatchUIMessageType index, float progress) {
    ZY_HOTFIX("AssetBundlePatch.ShowMessage", index, progress);
    if (!m_MsgPatchList.empty() && m_PatchText) {
        const auto i = static_cast<size_t>(index);
        std::string text;
        if (i < m_MsgPatchList.size()) {
            text = index == PatchUIMessageType::eMsg_Wating_DownLoading_Data
                       ? engine::Format(m_MsgPatchList[i], m_completeCount, m_allFilesCount, progress * 100.0f)
                       : m_MsgPatchList[i];
        }
        m_PatchText->SetText(std::move(text));
    }
    PatchProgress(progress);
}

float AssetBundlePatch::PatchSizeMB() const {
    return static_cast<float>(m_patchTotalSize) / static_cast<float>(HttpDownload::MEGA_BYTE);
}

// The order of the steps matters. The expansion step may delete the CRC table, so it ends before
// the table is loaded, and the table stays loaded until the last download has been checked against
// it. CheckVersion returns only with a version list in memory, so the choice of bundles uses the
// list without a test.
engine::Routine AssetBundlePatch::FullPatch() {
    // The flag decides only what the player sees; the patch runs the same with the text and the
    // slider hidden.
    const bool show = SetupText::review == 0;
    if (m_PatchText) m_PatchText->gameObject()->SetActive(show);
    if (m_PatchSlider) m_PatchSlider->gameObject()->SetActive(show);
    ShowMessage(PatchUIMessageType::eMsg_Wating_Checking_Update, 1.0f);

    const std::string serverBase = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH + AssetBundleManager::GetPlatformName() + "/";
    DestDataDir = engine::Application::persistentDataPath() + "/Data/";
    ResetCheckedFiles();
    m_PatchList.clear();
    m_BigFileList.clear();
    m_RetryBundle.clear();
    m_allFilesCount = m_completeCount = 0;
    m_patchTotalSize = 0;
    m_DownloadIndex = 0;

    co_await OBB_Patch(DestDataDir);

    HttpDownload::ErrorDelegate = [this](const BundleVersion::BundleCRC& e, HttpDownload& w) { OnWorkerFailure(e, w); };
    m_OwnsErrorDelegate = true;
    m_Workers.clear();
    // One worker is enough for the version file. The other two are added only when there is
    // something to download, and HandOut relies on having all three.
    m_Workers.push_back(std::make_unique<HttpDownload>());
    // The expansion step makes the folder only on the first start; the player or the
    // system may have emptied it since, and without a table no download can be checked.
    if (!engine::Files::IsDirectory(DestDataDir)) engine::Files::CreateDirectory(DestDataDir);
    m_TableLoaded = InitCRCTable(DestDataDir.c_str(), CRCTableName) != 0;
    if (!m_TableLoaded) engine::Debug::LogError("FullPatch: the CRC table of " + DestDataDir + " cannot be loaded");

    co_await CheckVersion(*m_Workers[0], serverBase + VersionBundeName, DestDataDir + VersionBundeName);

    ChooseChangedBundles();
    co_await CheckInPlace();
    if (!m_PatchList.empty()) {
        co_await ShowSizePrompt();
        QmSDKLog::API_EventLog_patch_start("FullPatch");
        m_Workers.push_back(std::make_unique<HttpDownload>());
        m_Workers.push_back(std::make_unique<HttpDownload>());
        m_DownloadIndex = 0;
        co_await DownloadAll(serverBase);
    }

    FreeCRCTable();
    m_TableLoaded = false;
    // The patch server is not asked again this run: its kept connections close.
    engine::WebRequest::CloseIdleConnections();
    ShowMessage(PatchUIMessageType::eMsg_Wating_Loading_Local_Data, 1.0f);
    // The list can go now: ms_CheckedFiles and m_PatchList hold their own copies of its entries.
    if (m_bundleVersion) m_bundleVersion->DestroyAsset();
    m_bundleVersion.reset();
    HttpDownload::ErrorDelegate = nullptr;
    m_OwnsErrorDelegate = false;
}

// Runs rounds until no failed bundle is left. The inner loop hands out work once per frame and
// ends when the workers are idle and nothing is due, which also happens when the first failed
// bundle has used up its tries. Bundles not yet started then simply wait for the next round,
// because m_DownloadIndex keeps its place.
engine::Routine AssetBundlePatch::DownloadAll(std::string serverBase) {
    const float sizeMB = PatchSizeMB();
    while (true) {
        while (true) {
            const bool allIdle = HandOut(serverBase);
            co_await engine::NextFrame();
            if (allIdle) break;
        }
        QmSDKLog::API_EventLog_patch_end("FullPatch", std::to_string(m_completeCount),
                                         engine::Format("{0:0.##}MB", sizeMB));
        if (m_RetryBundle.empty()) co_return;
        // The dialog names only the first failed bundle, even when several have failed; the others
        // are retried along with it.
        const std::string name = m_RetryBundle.front().bundleCRC.bundleName;
        const std::string error = m_RetryBundle.front().Error;
        const HttpDownload::Failure kind = m_RetryBundle.front().Reason;
        QmSDKLog::API_EventLog_patch_error("FullPatch", name, error);
        co_await ShowFailure(engine::Format("{0}\n{1}", name, FailureText(kind, error)), false, IsNetwork(kind));
        // The player closed the dialog: every bundle that gave up gets another round
        // of tries, as from its first failure (a server that failed may answer again).
        engine::Debug::Log(engine::Format("FullPatch: trying {0} failed bundles again", m_RetryBundle.size()));
        for (RetryBundle& r : m_RetryBundle) {
            r.retryCount = 0;
            r.IsTrying = false;
            r.m_NotBefore = 0;
        }
        ShowMessage(PatchUIMessageType::eMsg_Wating_DownLoading_Data,
                    m_allFilesCount > 0 ? static_cast<float>(m_completeCount) / static_cast<float>(m_allFilesCount)
                                        : 0.0f);
    }
}

// Loops until a version list is loaded, with a dialog between tries. The file starts with two
// little-endian numbers, the version and the CRC of the archive that makes up the rest.
engine::Routine AssetBundlePatch::CheckVersion(HttpDownload& worker, std::string url, std::string path) {
    QmSDKLog::API_EventLog_patch_start("CheckVersion");
    while (UpdateNetwork::IsNotNetwork()) {
        QmSDKLog::API_EventLog_patch_error("CheckVersion", VersionBundeName, "eMsg_Network_Error");
        const auto i = static_cast<size_t>(PatchUIMessageType::eMsg_Network_Error);
        HintUI::ShowWithErrorLog("Network Error", i < m_MsgPatchList.size() ? m_MsgPatchList[i] : std::string());
        co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
    }
    // Adds up the bytes of every try, so the size reported at the end covers the failed ones too.
    int64_t fetched = 0;
    while (true) {
        std::vector<uint8_t> bytes;
        co_await worker.Start(url, path, bytes);
        if (worker.IsDone() && bytes.size() < 8) {
            engine::Debug::LogError(engine::Format("CheckVersion: the version file has {0} bytes, too short", bytes.size()));
        } else if (worker.IsDone()) {
            fetched += static_cast<int64_t>(bytes.size());
            const uint32_t v = ReadLE32(bytes.data());
            const uint32_t c = ReadLE32(bytes.data() + 4);
            // The stored copy, when there is one; a new one is written only once the
            // downloaded list has passed its check.
            std::vector<uint8_t> stored;
            if (engine::Files::Exists(path)) engine::Files::ReadAllBytes(path, stored);
            if (stored.size() > 8) {
                // The stored copy is used only when both its version and its CRC equal the
                // downloaded ones. If it then fails to load, m_bundleVersion stays null and the
                // downloaded bytes are tried next.
                if (ReadLE32(stored.data()) == v && ReadLE32(stored.data() + 4) == c) LoadVersionList(stored, c);
                BuildBundleVersion = std::to_string(v);
            }
            if (!m_bundleVersion && LoadVersionList(bytes, c)) {
                // The copy is replaced whole, so a crash never leaves half of one.
                if (!engine::Files::WriteAllBytesAtomic(path, bytes.data(), bytes.size()))
                    engine::Debug::LogError("CheckVersion: cannot store " + path);
            }
        }
        if (m_bundleVersion) {
            QmSDKLog::API_EventLog_patch_end("CheckVersion", "1",
                                             engine::Format("{0:0.##}KB", static_cast<double>(fetched) / 1024.0));
            co_return;
        }
        QmSDKLog::API_EventLog_patch_error("CheckVersion", VersionBundeName, "eMsg_Network_Ungelivable");
        // The dialog says why this try failed; a list that arrived and does not load is a wrong answer.
        HttpDownload::Failure kind = worker.IsDone() ? HttpDownload::Failure::WrongAnswer : worker.LastFailure();
        if (kind == HttpDownload::Failure::None) kind = HttpDownload::Failure::Connection;
        co_await ShowFailure(engine::Format("{0}\n{1}", url, FailureText(kind, worker.Error())), false,
                             IsNetwork(kind));
    }
}

// Needs at least 8 bytes, as the two leading numbers are skipped; both callers test the size
// first. The given CRC is handed to the archive loader, and a failure leaves the reason in the
// log.
bool AssetBundlePatch::LoadVersionList(const std::vector<uint8_t>& bytes, uint32_t crc) {
    ZY_HOTFIX_R("AssetBundlePatch.LoadVersionList", crc);
    BundleVersion::RegisterAssetClass();
    std::string error;
    auto archive = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()), crc, &error);
    if (!archive) {
        engine::Debug::LogError("CheckVersion: the version list does not load: " + error);
        return false;
    }
    m_bundleVersion = engine::AssetCast<BundleVersion>(archive->LoadAsset("bundleVersion", BundleVersion::StaticClassName()));
    // Only the archive is let go here. The list taken from it must stay alive, since the later
    // steps read it until FullPatch destroys it.
    archive->Unload(false);
    if (!m_bundleVersion) engine::Debug::LogError("CheckVersion: the version file holds no version list");
    return m_bundleVersion != nullptr;
}

bool AssetBundlePatch::ChooseChangedBundles() {
    ZY_HOTFIX_R("AssetBundlePatch.ChooseChangedBundles");
    for (const BundleVersion::BundleCRC& e : m_bundleVersion->bundleList) {
        // The table's record decides, by CRC and size, without reading the file. A bundle it does
        // not confirm is only a candidate for download: CheckInPlace may still take it off the
        // list.
        if (!CheckCRCTable(e.bundleName.c_str(), e.CRC, e.fileSize)) {
            m_PatchList.push_back(e);
            m_patchTotalSize += e.fileSize;
        } else {
            ms_CheckedFiles[e.bundleName] = e;
        }
        // A bundle named by the version list is still wanted, so it must not be deleted as a
        // left-over.
        std::erase(m_NotExistDeletePatchList, e.bundleName);
    }
    m_allFilesCount = static_cast<int32_t>(m_PatchList.size());
    QmSDKLog::API_EventLogS("1060", "", "0");
    return !m_PatchList.empty();
}

// Sorts out the candidates whose file on disk is right after all, then works out the count and
// size of what remains. Reading is spread over frames by a budget of bytes and of files.
engine::Routine AssetBundlePatch::CheckInPlace() {
    std::vector<BundleVersion::BundleCRC> left;
    left.reserve(m_PatchList.size());
    int64_t total = 0, checked = 0;
    for (const BundleVersion::BundleCRC& e : m_PatchList) total += std::max<int64_t>(e.fileSize, 0);
    int64_t budget = kCheckBytesPerFrame;
    int32_t files = kCheckFilesPerFrame;
    for (const BundleVersion::BundleCRC& e : m_PatchList) {
        const std::optional<std::string> path = zynative::ResolveInside(DestDataDir, e.bundleName);
        // A whole file the table does not vouch for (the table was lost, an expansion
        // file was unpacked, or it is an older file of the same size): read it once here.
        if (m_TableLoaded && path && engine::Files::Size(*path) == e.fileSize) {
            // The budget is tested before a file and charged after, so one file larger than the
            // whole budget is still read in a single frame, and the pause comes before the next
            // one.
            if (budget <= 0 || files <= 0) {
                ShowMessage(PatchUIMessageType::eMsg_Wating_Checking_Update,
                            total > 0 ? static_cast<float>(checked) / static_cast<float>(total) : 1.0f);
                co_await engine::NextFrame();
                budget = kCheckBytesPerFrame;
                files = kCheckFilesPerFrame;
            }
            budget -= e.fileSize;
            --files;
            checked += e.fileSize;
            if (UpdateCheckFileCRC(e.bundleName.c_str(), e.CRC, e.fileSize)) {
                ms_CheckedFiles[e.bundleName] = e;
                continue;
            }
            engine::Debug::Log("CheckInPlace: " + e.bundleName + " differs from the version list; it is fetched again");
            // The size was right but the content was not, so the file goes before the bundle is
            // put on the download list.
            engine::Files::Delete(*path);
        }
        left.push_back(e);
    }
    m_PatchList = std::move(left);
    m_allFilesCount = static_cast<int32_t>(m_PatchList.size());
    // What will be fetched: a partial download resumes after what it holds.
    m_patchTotalSize = 0;
    for (const BundleVersion::BundleCRC& e : m_PatchList) {
        int64_t have = 0;
        if (auto temp = zynative::ResolveInside(DestDataDir, e.bundleName + HttpDownload::kTempSuffix)) {
            have = engine::Files::Size(*temp);
            // A partial file larger than the bundle cannot be a beginning of it, and a negative
            // size means there is none to use; both count as nothing. With 4 MB already held of a
            // 10 MB bundle, 6 MB is added.
            if (have < 0 || have > e.fileSize) have = 0;
        }
        m_patchTotalSize += e.fileSize - have;
    }
}

// The dialog only informs: whichever way it closes, the download follows. ms_AskingToDownload is
// up exactly while this routine waits for it.
engine::Routine AssetBundlePatch::ShowSizePrompt() {
    const auto i = static_cast<size_t>(PatchUIMessageType::eMsg_Wating_Download_Dialog);
    HintUI::Show("", i < m_MsgPatchList.size() ? engine::Format(m_MsgPatchList[i], PatchSizeMB()) : std::string());
    ms_AskingToDownload = true;
    co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
    ms_AskingToDownload = false;
    ShowMessage(PatchUIMessageType::eMsg_Wating_DownLoading_Data, 0.0f);
}

// Picks the message line for a kind of failure. When the list has no such line, or an empty one,
// the raw error text is used instead. Only the status line is a format and takes the error as its
// argument.
std::string AssetBundlePatch::FailureText(HttpDownload::Failure kind, const std::string& error) const {
    using F = HttpDownload::Failure;
    PatchUIMessageType line = PatchUIMessageType::eMsg_Error_Connection;
    switch (kind) {
        case F::Timeout: line = PatchUIMessageType::eMsg_Error_Timeout; break;
        case F::Status: line = PatchUIMessageType::eMsg_Error_Status; break;
        case F::None:
        case F::Connection: line = PatchUIMessageType::eMsg_Error_Connection; break;
        case F::WrongAnswer: line = PatchUIMessageType::eMsg_Error_WrongAnswer; break;
        case F::DiskFull: line = PatchUIMessageType::eMsg_Error_DiskFull; break;
        case F::WriteError: line = PatchUIMessageType::eMsg_Error_Write; break;
        case F::Checksum: line = PatchUIMessageType::eMsg_Error_Checksum; break;
        case F::Refused: line = PatchUIMessageType::eMsg_Error_Refused; break;
    }
    const auto i = static_cast<size_t>(line);
    if (i >= m_MsgPatchList.size() || m_MsgPatchList[i].empty()) return error;
    return line == PatchUIMessageType::eMsg_Error_Status ? engine::Format(m_MsgPatchList[i], error) : m_MsgPatchList[i];
}

// Shows the dialog, waits until it is closed and then three seconds more, so a server in trouble
// is not asked again at once. With loopLock true it would show the dialog for ever and never
// return; both callers here pass false.
engine::Routine AssetBundlePatch::ShowFailure(std::string text, bool loopLock, bool network) {
    // A full disk or a wrong answer is no fault of the network: the line says so.
    const auto stopped = static_cast<size_t>(PatchUIMessageType::eMsg_Patch_Stopped);
    ShowMessage(network || stopped >= m_MsgPatchList.size() ? PatchUIMessageType::eMsg_Network_Ungelivable
                                                             : PatchUIMessageType::eMsg_Patch_Stopped,
                0.0f);
    do {
        HintUI::ShowWithErrorLog("Download Error", text);
        co_await engine::WaitWhile([] { return HintUI::IsVisible(); });
        co_await engine::WaitForSeconds(3.0f);
    } while (loopLock);
}

// One pass over the workers, giving each idle one a bundle. True means that all are idle and no
// failed bundle is waiting out its pause, so the round is over.
bool AssetBundlePatch::HandOut(const std::string& serverBase) {
    ZY_HOTFIX_R("AssetBundlePatch.HandOut", serverBase);
    bool allIdle = false;
    HttpDownload& big = *m_Workers[2];
    for (auto& w : m_Workers) {
        if (!w->IsDone()) continue;
        std::optional<BundleVersion::BundleCRC> next = NextBundle();
        if (!next) {
            // A failed bundle waiting out its pause is work still to come.
            const bool waiting = !m_RetryBundle.empty() && !m_RetryBundle.front().IsTrying;
            allIdle = allIdle || (!waiting && std::all_of(m_Workers.begin(), m_Workers.end(),
                                                          [](auto& x) { return x->IsDone(); }));
            continue;
        }
        HttpDownload* target = w.get();
        // While the list is being worked through, bundles of MEGA_BYTE or more go only to the
        // third worker, so that small ones are not held up; if it is busy they are set aside. The
        // index has already moved on: with 10 files the tenth is seen at index 10, so it goes to
        // any worker, as do the set-aside ones after it.
        if (next->fileSize >= HttpDownload::MEGA_BYTE && m_DownloadIndex < static_cast<size_t>(m_allFilesCount)) {
            if (big.IsDone()) {
                target = &big;
            } else {
                m_BigFileList.push_back(*next);
                continue;
            }
        }
        const std::string url = serverBase + next->bundleName;
        StartRoutine(target->Start(url, DestDataDir, *next,
                                   [this](const BundleVersion::BundleCRC& e) { OnDownloadComplete(e); }));
    }
    return allIdle;
}

// Failed bundles come first, and only the front one is looked at. While it is paused, being tried
// or given up, nothing else is handed out, so new downloads rest until the trouble is cleared.
// After that come the rest of the list and then the big bundles set aside, last one first.
std::optional<BundleVersion::BundleCRC> AssetBundlePatch::NextBundle() {
    if (!m_RetryBundle.empty()) {
        RetryBundle& r = m_RetryBundle.front();
        if (r.m_NotBefore > engine::Time::unscaledTimeAsDouble()) return std::nullopt;
        if (r.DoRetry()) return r.bundleCRC;
        return std::nullopt;
    }
    if (m_DownloadIndex < m_PatchList.size()) return m_PatchList[m_DownloadIndex++];
    if (!m_BigFileList.empty()) {
        BundleVersion::BundleCRC b = std::move(m_BigFileList.back());
        m_BigFileList.pop_back();
        return b;
    }
    return std::nullopt;
}

// A finished download counts only after its CRC and size are confirmed. Otherwise the file is
// deleted and the failure recorded like any other. On success the bundle leaves the retry list,
// which lets NextBundle move on to the next one.
void AssetBundlePatch::OnDownloadComplete(const BundleVersion::BundleCRC& entry) {
    ZY_HOTFIX("AssetBundlePatch.OnDownloadComplete");
    if (!UpdateCheckFileCRC(entry.bundleName.c_str(), entry.CRC, entry.fileSize)) {
        if (auto path = zynative::ResolveInside(DestDataDir, entry.bundleName)) engine::Files::Delete(*path);
        RecordFailure(entry, "CRC Error!", HttpDownload::Failure::Checksum);
        return;
    }
    ms_CheckedFiles[entry.bundleName] = entry;
    ++m_completeCount;
    ShowMessage(PatchUIMessageType::eMsg_Wating_DownLoading_Data,
                m_allFilesCount > 0 ? static_cast<float>(m_completeCount) / static_cast<float>(m_allFilesCount) : 1.0f);
    if (!m_RetryBundle.empty())
        std::erase_if(m_RetryBundle, [&](const RetryBundle& r) { return r.bundleCRC.bundleName == entry.bundleName; });
}

// Keeps one entry per bundle name. The first failure adds it and allows a new try at once. The
// next three wait 1, 2 and 4 seconds.
void AssetBundlePatch::RecordFailure(const BundleVersion::BundleCRC& entry, const std::string& error,
                                     HttpDownload::Failure kind) {
    ZY_HOTFIX("AssetBundlePatch.RecordFailure", error);
    auto it = std::find_if(m_RetryBundle.begin(), m_RetryBundle.end(),
                           [&](const RetryBundle& r) { return r.bundleCRC.bundleName == entry.bundleName; });
    if (it == m_RetryBundle.end()) {
        m_RetryBundle.emplace_back(entry);
        m_RetryBundle.back().Error = error;
        m_RetryBundle.back().Reason = kind;
        engine::Debug::LogWarning(engine::Format("Download failed: {0} ({1}); trying again now", entry.bundleName, error));
        return;
    }
    // The old count is compared: 0, 1 and 2 free the bundle for another try. At 3 IsTrying stays
    // set, so NextBundle passes nothing on, the round ends and DownloadAll shows the dialog.
    const int32_t before = it->retryCount++;
    if (before <= 2) {
        it->IsTrying = false;
        const double pause = RetryPause(it->retryCount);
        it->m_NotBefore = engine::Time::unscaledTimeAsDouble() + pause;
        engine::Debug::LogWarning(
            engine::Format("Download failed: {0} ({1}); trying again in {2} s", entry.bundleName, error, pause));
    } else {
        engine::Debug::LogError(engine::Format("retry downlaod error: {0} {1}", entry.bundleName, error));
    }
    it->Error = error;
    it->Reason = kind;
}

// The error and its kind are taken from the worker before it is aborted, and join the same retry
// list as checksum failures.
void AssetBundlePatch::OnWorkerFailure(const BundleVersion::BundleCRC& entry, HttpDownload& worker) {
    ZY_HOTFIX("AssetBundlePatch.OnWorkerFailure");
    RecordFailure(entry, worker.Error(), worker.LastFailure());
    worker.Abort();
}

// Unpacks an expansion file into the data folder, once. The presence of the stored key is tested,
// not its value.
engine::Routine AssetBundlePatch::OBB_Patch(std::string dataFolder) {
    if (engine::PlayerPrefs::HasKey(USE_OBB)) co_return;
    QmSDKLog::API_EventLog_patch_start("OBBPatch");
    ShowMessage(PatchUIMessageType::eMsg_OBB_Install, 1.0f);
    co_await engine::NextFrame();
    if (!engine::Files::IsDirectory(dataFolder)) engine::Files::CreateDirectory(dataFolder);

    const std::string obbFolder = AndroidObb::GetObbFolderPath();
    bool found = false;
    int32_t result = -1;
    std::string obbPath;
    // The first of the two files that exists is used, and the search ends there even if it cannot
    // be opened. With neither, result stays -1 and found stays false, which the log then shows.
    for (const std::string& name : {AndroidObb::GetObbFileName(), AndroidObb::GetFixObbFileName()}) {
        obbPath = obbFolder + "/" + name;
        if (!obbFolder.empty() && engine::Files::Exists(obbPath)) {
            result = UnZipFile(obbPath.c_str(), dataFolder.c_str());
            found = true;
            break;
        }
    }
    // Only an unpack that ran may have replaced bundles the CRC table describes (then
    // the table goes and every bundle is checked again); when no expansion file could
    // be read the table still matches the folder and is kept.
    bool unpacked = false;
    if (!found || result != 0) {
        QmSDKLog::API_EventLog_patch_error("OBBPatch", "",
                                           engine::Format("ReadFile failed result({0}) fileexist({1})", result,
                                                          found ? "True" : "False"));
        engine::Debug::LogError(engine::Format("Obb Patch Result:{0}", result));
    } else {
        unpacked = true;
        // The unpacking goes on while frames pass: a state of 1 or more means still running, 0
        // means finished, and a negative one means failed.
        int32_t state = UnZipResult();
        while (state >= 1) {
            PatchProgress(UnZipProgress());
            co_await engine::NextFrame();
            state = UnZipResult();
        }
        if (state == 0) {
            QmSDKLog::API_EventLogS("1040", "", "0");
        } else {
            // A damaged or unwritable expansion file is a failure, not a finished unpack.
            QmSDKLog::API_EventLog_patch_error("OBBPatch", engine::Files::FileName(obbPath),
                                               engine::Format("UnZip failed result({0})", state));
            engine::Debug::LogError(engine::Format("Obb Patch Result:{0}", state));
        }
    }
    // A failed unpack counts as well, since it may have replaced some files before it stopped.
    if (unpacked) DeleteVersionData(dataFolder);
    // The key is stored after a failure too, so the next start skips this step. Bundles that are
    // missing or wrong are then found by comparison with the version list and downloaded.
    engine::PlayerPrefs::SetInt(USE_OBB, 1);
    engine::PlayerPrefs::Save();
    QmSDKLog::API_EventLog_patch_end("OBBPatch", "", "");
}
