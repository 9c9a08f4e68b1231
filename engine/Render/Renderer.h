#pragma once

namespace Engine {

class Scene;

// Draws the scene's canvases: images (rounded rectangles, gradients,
// sprites) and texts, in canvas order, clipped by masks, at the scene's
// canvas size. Only the regions whose content changed since the last
// frame are drawn again; a frame where nothing changed draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Returns false when what would be drawn equals the last frame and nothing was drawn.
    virtual bool Render(const Scene& scene) = 0;
    // The next Render draws the whole picture, even when nothing changed (the window was resized or uncovered).
    virtual void Invalidate() = 0;
};

}
