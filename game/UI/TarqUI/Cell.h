#pragma once

#include "Game/ItemData.h"
#include "UI/Scrolling/NullContext.h"
#include "UI/Scrolling/VantleCell.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace UI::TarqUI {

// One symbol of a reel: shows its item's picture and sits on the strip.
class Cell : public Scrolling::VantleCell<Game::ItemData, Scrolling::NullContext> {
    ENGINE_COMPONENT(Cell, "UI.TarqUI.Cell")
public:
    Engine::Ref<Engine::Image> image;
    // The strip's visible span in local units: a cell travels this far from one end of the viewport to the other.
    float offsetSize { 500 };

    void Reflect(Engine::Fields& f)
    {
        f("image", image);
        f("offsetSize", offsetSize);
    }

    void UpdateContent(const Game::ItemData& itemData) override;
    // 0.5 is the centre (y = 0); 0 lies offsetSize / 2 above it, 1 as far below.
    void UpdatePosition(float position) override;

private:
    // Its own transform, looked up once: the strip places every cell every frame.
    Engine::RectTransform* m_rect { nullptr };
};

}
