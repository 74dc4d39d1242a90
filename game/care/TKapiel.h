// The bath (gKapiel): the dog in the tub, washed with the mouse. The player
// holds a tool over the dog: the shower soaks and rinses, the soaps they own
// lather, the dog perfume (when owned) scents. A line at the top leads
// through the stages soak, soap, rinse, perfume; cleanliness rises while a
// tool works on the dog. Leaving uses up one use of each soap and perfume
// that was used. The current tool is drawn in place of the cursor.
//
// Opened by its entry gScreens.bath (the in-game screen's "WASHING").
#pragma once

#include <memory>

#include "game/care/TDogStage.h"
#include "game/shell/TEkran.h"
#include "platform/Draw2D.h"
#include "toolkit/gui/TGui.h"

class TEntity;

class TKapiel : public TEkran {
public:
    // Tools
    static constexpr int TRYB_MYDLO = 0, TRYB_WODA = 1, TRYB_PERFUMY = 2;
    // Stages
    static constexpr int ETAP_NAMOCZENIE = 0, ETAP_NAMYDLENIE = 1, ETAP_ZMYCIE = 2,
                         ETAP_PERFUMOWANIE = 3, ETAP_KONIEC = 4;
    static constexpr float kFadeStep = 0.05f;
    // The centre the tools are measured from, and the tools' reach.
    static constexpr float xc = 365, yc = 260;
    static constexpr float kShowerReach = 200, kToolReach = 250;
    // Where the shower and the perfume point: the middle of the dog as the
    // stage draws it, once the tub is placed.
    float aimX = xc, aimY = yc;

    TKapiel() : TEkran(kFadeStep) {}

    TImagePtr img[2];  // the bathroom behind, for the two tubs
    TImagePtr tub[2];  // the two tubs, drawn over the dog's legs
    bool tubPlaced = false;
    float tubX = 0, tubY = 0;  // the tub picture's top left
    TImagePtr panel;   // behind the small needs panel
    TGuiPtr gui, pomGui;
    int tryb = TRYB_WODA;
    int stan = ETAP_NAMOCZENIE;  // never changes: the shower acts in every stage
    float zaawansowanie = 0;     // progress of the current stage, 0..100
    TImagePtr sluchawka, perfum, mydloImg;
    int bylaPorada = 0;  // the advice is shown once per run
    float xs = 400, ys = 300, kat = 0;
    int mozna = 1;        // soap is owned
    int sprawdzanie = 0;  // a message is up
    int _byloPerfumowanie = 0;
    int _stanPomocniczy = ETAP_NAMOCZENIE;
    float _pomProg = 0;
    int _byloZwykleMydlo = 0, _byloMydloZapachowe = 0, _byloMydloLuksusowe = 0;
    UString poradatxt, nieMaMydlatxt, piesCzystyTxt, piesWykapanyTxt, mydloZurzyteTxt,
        perfumyZurzyteTxt, txtPiesWyperfumowany, txtTwoje;
    UString Instrukcja[5];
    TEntity* pick = nullptr;  // under the pointer this frame
    int wanna = 0;
    int _lastAnim = 0;
    int nrInstrukcji = ETAP_NAMOCZENIE;
    int namydlenie = 0, poperfumowanie = 0, zmycie = 0, namoczenie = 0;

    void setup();
    int mainLoop();
    // The in-game bathroom: the tub's front is drawn again over a dog whose
    // place on the screen (set after each render) is behind it; INT_MAX
    // without a dog.
    static int dogScreenY();
    void prepare();
    void finish();

    int update() override;
    int draw() override;

    // The tools' work, one frame each while the button is held.
    void woda();
    void mydlo();
    void perfumowanie();
    void banki();
    // After a stage: the progress starts again and the instruction moves on.
    void checkInfo();
    void setNamoczenieOK();
    void setNamydlenieOK();
    void setZmycieOK();
    // Pointer distances.
    static float distance(float x1, float y1, float x2, float y2);
    float distanceFromDog() const;
    int _saPerfumy() const;
    int _nieMaMydla() const;
    // Whether the current tool can act where the pointer is.
    bool canAnimate() const;

    void _prepareSelf();
    void _prepareDog();
    void _prepareGui();
    void _prepareWanna();
    void _updateXY();
    void _updateAnim();
    void _controlGui();
    void _controlWash();

protected:
    bool react() override;

private:
    // The pointer is over the tool panel on the left, where tools rest.
    static bool overLeftPanel();
    // The tool is not drawn over the panels.
    static bool overPanels();
    void message(const UString& text);
    void useUpPerfume();
    void useUpSoap();
    void _drawBack();
    void _drawGui();
    void _drawTub();
    void placeTub();
    void _drawInstruction();
    void _drawTryb();
    void _drawPanel();
    void showButton(UStringView name);

protected:
    TDogStage stage_;
};
using TKapielPtr = std::shared_ptr<TKapiel>;

extern TKapielPtr gKapiel;
