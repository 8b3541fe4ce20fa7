// The magnifier's tick: capture, magnified drawing, colour sample and status text.
#include "magnifier/MW.h"

void MW::Timer1_Action()
{
    OldActualCursorPositionX = -1;
    GetPicture();
}

void MW::GetPicture() {}

void MW::Cnvs_Paint(fw::Graphics&) {}

void MW::LocalCnvs_Paint(fw::Graphics&) {}

void MW::DrawGraduations() {}

void MW::GetLocalColor() {}
