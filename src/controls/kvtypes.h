#pragma once

// Placement words shared by the labels and the picture panel.

enum TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

enum TTextLayout
{
    tlTop,
    tlCenter,
    tlBottom
};
