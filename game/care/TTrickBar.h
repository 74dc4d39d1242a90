// The known tricks' icons on the in-game screen. An icon under the pointer
// grows and keeps the pointer from the room's equipment and elements; a left
// press on it asks the dog to perform the trick. While the dog performs one,
// no icon takes the pointer.
#pragma once

class TMainGame;

class TTrickBar {
public:
    // Fills the in-game screen's hover and control hooks of the trick icons.
    static void install();
    static void _updateCheckSztuczki(TMainGame& screen);
    // Never ends the controls of its pass.
    static bool _controlTricksGui(TMainGame& screen);
};
