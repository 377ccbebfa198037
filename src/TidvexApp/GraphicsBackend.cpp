/*
 * Chooses between Qt Quick's software backend and its default one by a series of checks, cheapest
 * first. decide() holds the rules and takes its inputs as arguments, while
 * applyBeforeFirstWindow() feeds it the real environment, the render node test and the OpenGL
 * query, and then acts on the answer.
 */
#include "TidvexApp/GraphicsBackend.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tidvex {

GraphicsBackend::Choice GraphicsBackend::decide(const Environment& environment, bool renderNodePresent,
                                                const RendererName& renderer)
{
    for (const char* name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"})
        if (!environment(name).empty())
            return Choice::userChosen;
    if (!renderNodePresent)
        return Choice::software;
    // Mesa's switch for its software rasteriser.
    if (environment("LIBGL_ALWAYS_SOFTWARE") == "1" || environment("LIBGL_ALWAYS_SOFTWARE") == "true")
        return Choice::software;
    // An empty name, whether from a null `renderer` or a context that could not be made, counts as
    // software.
    const std::string name = renderer ? renderer() : std::string();
    return name.empty() || isSoftwareRenderer(name) ? Choice::software : Choice::hardware;
}

bool GraphicsBackend::hasRenderNode(const std::string& folder)
{
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing: the loop ends and the
    // answer is no. "renderD128" matches, "card0" does not.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

bool GraphicsBackend::isSoftwareRenderer(const std::string& rendererName)
{
    std::string name = rendererName;
    // The parameter is unsigned char because std::tolower() is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader", "microsoft basic render"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

std::string GraphicsBackend::openGLRendererName()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // Copied while the context is still current, since the text belongs to OpenGL; it may also be
    // null.
    std::string result = name ? name : "";
    context.doneCurrent();
    return result;
}

GraphicsBackend::Choice GraphicsBackend::applyBeforeFirstWindow()
{
    const Choice choice = decide(
        [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        },
        hasRenderNode(), &openGLRendererName);
    if (choice == Choice::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return choice;
}

}  // namespace tidvex
