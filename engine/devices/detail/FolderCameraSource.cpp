// The picture-folder camera and the device list of the setting "camera.source".
#include <algorithm>
#include <cmath>

#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/devices/detail/CameraSource.h"

namespace engine::detail {

namespace {

// Start lists the folder once and Take plays that list by the caller's clock, so files added later
// show up only after another Start.
class FolderCameraSource : public CameraSource {
public:
    FolderCameraSource(std::string dir, int defaultFps) : m_Dir(std::move(dir)), m_DefaultFps(defaultFps) {}

    bool Start(int /*width*/, int /*height*/, int fps, double /*now*/, std::string& error) override {
        if (!Files::IsDirectory(m_Dir)) {
            error = "no picture folder " + m_Dir;
            return false;
        }
        m_Files.clear();
        for (auto& f : Files::ListFiles(m_Dir)) {
            std::string lower = f;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            // The size test comes first because size() - 4 is unsigned and would wrap around for a
            // shorter name.
            if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0) m_Files.push_back(f);
        }
        // Names compare as text, not as numbers: "img10.png" plays before "img2.png", so numbered
        // pictures need leading zeros.
        std::sort(m_Files.begin(), m_Files.end(),
                  [](const std::string& a, const std::string& b) { return Files::FileName(a) < Files::FileName(b); });
        if (m_Files.empty()) {
            error = "no PNG pictures in " + m_Dir;
            return false;
        }
        m_Fps = fps > 0 ? fps : m_DefaultFps;
        m_Start = -1;  // the first frame that asks shows the first picture
        m_Next = 0;
        return true;
    }
    // The empty list is what ends playback: Take finds nothing to show until the next Start.
    void Stop() override { m_Files.clear(); }

    bool Take(double now, std::vector<uint8_t>& rgba, int& width, int& height) override {
        // Picture k is due k/fps seconds after the first; one per frame at most, then the last stays.
        if (m_Start < 0) m_Start = now;
        // A late call skips nothing. At 30 fps, if the second call comes a full second after the
        // first, it gets picture 1, not picture 30, and later calls catch up one by one.
        while (m_Next < m_Files.size()) {
            const double due = static_cast<double>(m_Next) / m_Fps;
            if (now - m_Start + 1e-6 < due) return false;
            // Moves on before the file is read, so a broken picture is warned about once and the
            // loop tries the next, which still waits for its own due time.
            const std::string& file = m_Files[m_Next++];
            std::string error;
            // Decoded straight into the caller's buffer: a picture is never held twice here.
            if (Files::ReadAllBytes(file, m_Bytes) &&
                Texture2D::DecodePNG(Files::FileName(file), m_Bytes.data(), m_Bytes.size(), rgba, width, height, &error))
                return true;
            Debug::LogWarning("WebCamTexture: skipped " + file + (error.empty() ? "" : ": " + error));
        }
        return false;
    }

private:
    std::string m_Dir;
    int m_DefaultFps;
    int m_Fps = 30;
    double m_Start = 0;
    size_t m_Next = 0;
    std::vector<std::string> m_Files;
    std::vector<uint8_t> m_Bytes;
};

}  // namespace

std::unique_ptr<CameraSource> MakeFolderCameraSource(std::string dir, int defaultFps) {
    return std::make_unique<FolderCameraSource>(std::move(dir), defaultFps);
}

std::vector<CameraDeviceEntry> ListCameraDevices() {
    const std::string source = DeviceSettings::Get("camera.source");
    std::vector<CameraDeviceEntry> out;
    if (source.rfind("files:", 0) == 0) {
        std::string dir = source.substr(6);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        if (dir.empty()) return out;
        // At least 1, because Take divides by the rate.
        const int fps = std::max(1, DeviceSettings::GetInt("camera.fps", 30));
        CameraDeviceEntry e;
        e.device.name = Files::FileName(dir);
        if (e.device.name.empty()) e.device.name = dir;
        e.device.isFrontFacing = DeviceSettings::GetBool("camera.front", false);
        // Captured by value, since the entry outlives this function. The folder is not checked
        // here: a missing one shows as an error of Start.
        e.open = [dir, fps] { return MakeFolderCameraSource(dir, fps); };
        out.push_back(std::move(e));
    } else if (source == "v4l2") {
        out = ListV4L2Devices(DeviceSettings::Get("camera.v4l2.dir", "/dev"));
    } else if (!source.empty()) {
        Debug::LogWarning("WebCamTexture: unknown camera.source \"" + source + "\" (files:DIR or v4l2)");
    }
    return out;
}

}  // namespace engine::detail
