#pragma once
// The interface widgets: components the game puts on scene objects to build
// its screens (panels, images, labels, buttons, toggles, sliders, scroll
// lists) under a Canvas laid out in reference pixels (1080x1920) scaled to
// the screen, the hit testing that routes the pointer to them, and the flat
// 2D draw list the renderer draws on top of the scene.
//
// Owns: layout (RectTransform, Canvas, CanvasScaler), graphics, text layout
// and rich text, selectables and their events, the event system, the draw
// list. Calls: the scene (components, transforms), engine/input for the
// pointer, engine/device for the screen size, and the installed
// TextMeasurer. No SDL or GL: the desktop program draws the list and
// installs a measurer backed by its font.
//
// Including this header gives every widget.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_painter.h"
