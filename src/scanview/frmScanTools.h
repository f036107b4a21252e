#pragma once

#include <QDialog>

class ImageControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QSlider;
class frmScanView;

// "Image Tools": the scan viewer's small tool window for picture adjustments (brightness, contrast, gamma,
// smoothing, despeckling, flips, rotation), the ink and paper colours of a black-and-white scan, the ruler's
// colour, depth and see-through drawing, and two zoom buttons. It deletes itself when closed.
class frmScanTools : public QDialog
{
    Q_OBJECT

public:
    explicit frmScanTools(frmScanView& viewer);
    ~frmScanTools() override;

    // The handlers, public so the viewer's tests can press them like the user.
    void slBrightness_Click();
    void slContrast_Click();
    void SliderGamma_Click();
    void slRulerWidth_Click();
    void chkAnti_Click();
    void chkSmooth_Click();
    void chkDeSpeckle_Click();
    void chkAutoMove_Click();
    void ChkTrans_Click();
    void cmdRuleColour_Click();
    void cmdTextColour_Click();
    void cmdBackColour_Click();
    void cmdBlackWhite_Click();
    void cbNegate_Click();
    void cmbRotate_Click();
    void RotateLeft_Click();
    void RotateRight_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void ChangeColour(bool text);
    void setSwatch(QFrame* swatch, int bgr);
    int swatch(QFrame* swatch) const;
    // Runs a slider's handler when the user lets go of it, or at once for a change made without dragging.
    void onRelease(QSlider* slider, void (frmScanTools::*handler)());
    // Brings a 1-bit picture to 24 bits for the brightness and contrast sliders; when that is refused the
    // slider is put back to the level shown and the user is told.
    bool ToFullColour(QSlider* slider, int shown);

    frmScanView& m_viewer;
    ImageControl* m_image = nullptr;
    QSlider* m_slBrightness = nullptr;
    QSlider* m_slContrast = nullptr;
    QSlider* m_SliderGamma = nullptr;
    QSlider* m_slRulerWidth = nullptr;
    QPushButton* m_cmdZoomIn = nullptr;
    QPushButton* m_cmdZoomOut = nullptr;
    QCheckBox* m_chkAnti = nullptr;
    QCheckBox* m_chkSmooth = nullptr;
    QCheckBox* m_chkDeSpeckle = nullptr;
    QCheckBox* m_chkAutoMove = nullptr;
    QCheckBox* m_ChkTrans = nullptr;
    QFrame* m_picRuleColour = nullptr;
    QFrame* m_picBackGrnd = nullptr;
    QFrame* m_picText = nullptr;
    QPushButton* m_cmdRuleColour = nullptr;
    QPushButton* m_cmdBackColour = nullptr;
    QPushButton* m_cmdTextColour = nullptr;
    QPushButton* m_cmdBlackWhite = nullptr;
    QPushButton* m_cbNegate = nullptr;
    QComboBox* m_cmbRotate = nullptr;
    QPushButton* m_RotateLeft = nullptr;
    QPushButton* m_RotateRight = nullptr;
    QPushButton* m_cmdFlipLeft = nullptr;
    QPushButton* m_cmdFlipUp = nullptr;
    bool m_loading = false;
};
