#pragma once

#include <functional>
#include <string>

namespace tidvex {

// The Qt Quick backend the window uses. Without a hardware renderer (no DRI render node, or
// OpenGL answered by a software rasteriser such as llvmpipe), Qt's OpenGL path rasterises
// every frame on the CPU with several threads and holds far more memory than Qt Quick's own
// software backend, which draws the same scenes with the raster engine. A backend the user
// chose (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is always kept.
class GraphicsBackend {
public:
    enum class Choice { userChosen, software, hardware };

    using Environment = std::function<std::string(const char* name)>;
    // The OpenGL renderer's name ("" when no context could be made); asked only when a render
    // node exists, as making a context costs start-up time.
    using RendererName = std::function<std::string()>;

    static Choice decide(const Environment& environment, bool renderNodePresent, const RendererName& renderer);

    // Whether `folder` (normally /dev/dri) holds a render node ("renderD128", ...).
    static bool hasRenderNode(const std::string& folder = "/dev/dri");
    // llvmpipe, softpipe, swrast and the like.
    static bool isSoftwareRenderer(const std::string& rendererName);
    // Asks a throw-away OpenGL context; needs the GUI application to exist.
    static std::string openGLRendererName();

    // Decides for this machine and, for software, sets the backend. Call after the GUI
    // application object exists and before the first window.
    static Choice applyBeforeFirstWindow();
};

}  // namespace tidvex
