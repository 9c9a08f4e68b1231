#pragma once

namespace Engine {

class Scene;

// Draws the scene's canvases: images (rounded rectangles, gradients,
// sprites) and texts, in canvas order, clipped by masks, at the 1080 x 1920
// reference size. A frame whose content did not change is not drawn again.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Returns false when what would be drawn equals the last frame and nothing was drawn.
    virtual bool Render(const Scene& scene) = 0;
    // The next Render draws even when nothing changed (the window was resized or uncovered).
    virtual void Invalidate() = 0;
};

}
