// The views of the result pane; the add-in's pane modes are the same numbers.
#pragma once

enum PaneView : int
{
    PaneViewStart = 0,
    PaneViewSettings = 1,
    PaneViewResults = 2,
    PaneViewOutdatedResults = 3
};
