#pragma once

// Brings a form, as its description built it, to the screen it runs on:
// fonts from their stored point sizes to pixel heights, the scaling rule of
// form_scaling.h, labels sized to their captions and the client area fixed.

#include <QMainWindow>
#include <QWidget>
#include <vector>

#include "form_scaling.h"

namespace brennola {

// The form's controls, in creation order, with what the scaling rule needs
// to know of each: the client widget's children and, inside group boxes,
// theirs. `widgets[i]` is described by `box.controls[i]`.
struct FormControls {
    std::vector<QWidget*> widgets;
    FormBox box;
};

// Reads the controls of `client` (the form's central widget) as they are.
FormControls CaptureControls(QWidget& client);

// Gives every control its geometry and own font from `box` (as
// CaptureControls read them), fixes the client area to `box.client`, and then
// sizes each label to its caption at its left edge.
void ApplyControls(QWidget& client, const FormControls& controls, const FormBox& box);

// The whole load-time fitting of `form`, whose description stores the
// resolution it was made for and the text height of its font then (the
// dynamic properties designPixelsPerInch and designTextHeight, 96 and 13):
// 1. every font given in points becomes a pixel height at that resolution;
// 2. on a screen of another resolution the window font and every own font
//    follow it by the same factor;
// 3. the text height of the window font is measured;
// 4. if it differs from the stored one, every control and the client area
//    are scaled by ScaleForm;
// 5. the client area is fixed, the frame follows it, and labels size
//    themselves.
// Gives the measured text height. The screen is the one the form stands on.
int FitFormToScreen(QMainWindow& form);

// The same for a screen of `screenPixelsPerInch`. A form already fitted to
// the stored resolution is fitted again as if built there.
int FitFormToScreen(QMainWindow& form, int screenPixelsPerInch);

}  // namespace brennola
