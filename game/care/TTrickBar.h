// The known tricks' icons on the in-game screen. An icon under the pointer
// grows and keeps the pointer from the room's equipment and elements; a left
// press on it asks the dog to perform the trick. While the dog performs one,
// no icon takes the pointer.
#pragma once

class TTrickBar {
public:
    // The in-game screen's hover step and control of the trick icons.
    static void _updateCheckSztuczki();
    // Never ends the controls of its pass.
    static bool _controlTricksGui();
};
