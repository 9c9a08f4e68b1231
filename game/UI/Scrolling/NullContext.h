#pragma once

namespace UI::Scrolling {

// The context of a view whose cells share nothing.
struct NullContext { };

}
