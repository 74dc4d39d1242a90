// Buttons: one class for the six kinds a declaration's TYP names.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Draw2D.h"
#include "toolkit/gui/TAnimData.h"
#include "toolkit/gui/TGuiObject.h"
#include "toolkit/gui/TSimpleEntry.h"

enum {
    SIMPLE_BUTTON = 0,
    ANIM_BUTTON = 1,
    BLEND_BUTTON = 2,
    FSTEP_BUTTON = 3,
    TEXT_BUTTON = 4,
    TEXT_SPEC_BUTTON1 = 5
};

class TButton;
using TButtonPtr = std::shared_ptr<TButton>;

class TButton : public TGuiObject {
public:
    TButton();

    TImagePtr _image;
    TFontPtr _font;
    int _typ = SIMPLE_BUTTON;
    int _dir = 0;  // 0: strip cells side by side, otherwise stacked
    std::optional<TRGB> outLine;
    TAnimData _animData;
    int frames = 0;  // cells of the strip
    int aktAnim = 0;
    int aktFrame = 0;
    int _activeFlag = 0, _overFlag = 0, _unactiveFlag = 0;
    int _animNormal = 0, _animActive = 0, _animOver = 0, _animUnActive = 0;
    float _buttonAlpha = 1.0f, _dButtonAlpha = 1.0f;
    float _buttonScale = 1.0f, _dButtonScale = 1.0f;
    UString _txt;
    std::vector<float> _textScale;  // one per caption character
    float _chrN = 0;                // where the swelling wave is
    int _wykonano = 0;
    float _textWidth = 0, _textHeight = 0;
    float _bigText = 2.0f;

    virtual void setDeltaTime(int ms, int index);
    virtual void interpretujSchemat(UStringView schema, int dir);
    void updateMe(int x, int y) override;
    virtual void updateScaleAndAlpha();
    virtual void sprawdzAnimacje();
    virtual void animUpdate();
    virtual void playAnim(UStringView name);
    // Restarts animation `index` from its first frame.
    void playIndex(int index);
    virtual void drawMyTextSpec(UStringView text, float x, float y);
    virtual void countDims2();
    void draw(float x, float y) override;
    void countDims() override { CountDims(); }
    void CountDims();

    // The cell the current state draws; -1 for none.
    int currentCell() const;

    // A BUTTON declaration; null for a missing or unknown TYP.
    static TButtonPtr CreateFromList(UStringView name, const TEntryList& entries);

    // Steps of the factories: the text box of TEXT_BUTTON, and the strip
    // cut into `cells` along _dir with the box centred on the position.
    void setTextBox();
    void loadStrip(UStringView path, int cells);

private:
    void updateTextSpec();
    void drawCaption(float m, float n);
};

TButtonPtr createSimpleButton(UStringView id, UStringView path, int x, int y, int visible,
                              int active);
TButtonPtr createSimpleButton(UStringView id, const TImagePtr& image, int x, int y, int visible,
                              int active);
TButtonPtr createAnimButton(UStringView id, UStringView path, int x, int y, UStringView schema,
                            int dir, int visible, int active);
TButtonPtr createBlendButton(UStringView id, UStringView path, int x, int y, int dir,
                             int visible, int active);
TButtonPtr createFStepButton(UStringView id, UStringView path, int x, int y, int dir,
                             int visible, int active);
TButtonPtr createTextButton(UStringView id, UStringView text, const TFontPtr& font, int x, int y,
                            std::optional<TRGB> rgb, std::optional<TRGB> outline, int visible,
                            int active);
TButtonPtr createTextSpecButton(UStringView id, UStringView text, const TFontPtr& font, int x,
                                int y, std::optional<TRGB> rgb, std::optional<TRGB> outline,
                                int visible, int active);
