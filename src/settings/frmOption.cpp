#include "settings/frmOption.h"

#include "base/FontSize.h"
#include "base/Twips.h"
#include "base/VbError.h"
#include "core/AppState.h"
#include "core/IMainWindow.h"
#include "core/Options.h"
#include "core/SharedRoutines.h"
#include "documents/PdfPrinterCheck.h"
#include "platform/ProgramFolder.h"
#include "platform/prompts/Prompts.h"
#include "settings/OptionsEngine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabBar>

using namespace settings;

namespace {

template <typename W>
W* make(QWidget* parent, const QString& name, int l, int t, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(TwipsToPixelsTruncated(l), TwipsToPixelsTruncated(t), TwipsToPixelsTruncated(w),
                        TwipsToPixelsTruncated(h));
    return widget;
}

QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

QLabel* label(QWidget* parent, const QString& text, int l, int t, int w, int h = 240)
{
    auto* lb = new QLabel(text, parent);
    lb->setGeometry(TwipsToPixelsTruncated(l), TwipsToPixelsTruncated(t), TwipsToPixelsTruncated(w),
                    TwipsToPixelsTruncated(h));
    lb->setWordWrap(h > 300);
    return lb;
}

QComboBox* combo(QWidget* parent, const QString& name, int l, int t, int w)
{
    auto* c = make<QComboBox>(parent, name, l, t, w, 315);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    return c;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h = 255)
{
    auto* c = make<QCheckBox>(parent, name, l, t, w, h);
    c->setText(text);
    return c;
}

// A check box whose caption wraps onto the lines of its height; the whole
// box takes the click, as the caption is part of it.
class WrappedCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_CheckBox, opt);
        const QRect r = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
        p.drawItemText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, opt.palette,
                       isEnabled(), caption, QPalette::WindowText);
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QCheckBox* wrappedCheck(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h)
{
    auto* c = make<WrappedCheckBox>(parent, name, l, t, w, h);
    c->setText(text);
    c->setProperty("wordWrap", true);
    return c;
}

QRadioButton* option(QWidget* parent, QButtonGroup* group, const QString& name, const QString& text, int l, int t,
                     int w)
{
    auto* r = make<QRadioButton>(parent, name, l, t, w, 255);
    r->setText(text);
    group->addButton(r);
    return r;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h = 285)
{
    auto* b = make<QPushButton>(parent, name, l, t, w, h);
    b->setText(text);
    return b;
}

// Bold in the system highlight colour: a label's text, or only the title of
// a frame (its controls keep the page's font and colours).
void highlight(QLabel* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, w->palette().color(QPalette::Highlight));
    w->setPalette(p);
}

void highlight(QGroupBox* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    w->setStyleSheet(QStringLiteral("QGroupBox::title { color: palette(highlight); }"));
}

// Selects item i; an index that is no list position selects nothing and
// leaves the box empty without running its text check.
void selectItem(QComboBox* box, int i)
{
    if (i >= 0 && i < box->count()) {
        box->setCurrentIndex(i);
        return;
    }
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

int16_t checkValue(const QCheckBox* c)
{
    return c->isChecked() ? 1 : 0;
}

void select(QRadioButton* r)
{
    if (r)
        r->setChecked(true);
}

template <size_t N>
void selectIndex(const std::array<QRadioButton*, N>& group, int i)
{
    if (i >= 0 && i < int(N))
        select(group[size_t(i)]);
}

} // namespace

frmOption::frmOption(QWidget* parent) : TabForm(parent)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::FramelessWindowHint);
    resize(TwipsToPixelsTruncated(11235), TwipsToPixelsTruncated(6285));
    // The designed sizes fit a small dialog font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    TabStrip1 = make<QTabBar>(this, QStringLiteral("TabStrip1"), 0, 0, 10695, 360);
    TabStrip1->addTab(QStringLiteral("Basic"));
    TabStrip1->addTab(QStringLiteral("Document Font"));
    TabStrip1->addTab(QStringLiteral("Advanced"));
    TabStrip1->setExpanding(false);

    // The Basic tab's content runs down to the button row.
    fmOpt[0] = make<QFrame>(this, indexed("fmOpt", 0), 120, 360, 10455, 5340);
    fmOpt[1] = make<QFrame>(this, indexed("fmOpt", 1), 150, 375, 10455, 5160);
    fmOpt[2] = make<QFrame>(this, indexed("fmOpt", 2), 120, 330, 10455, 5310);
    for (QFrame* f : fmOpt)
        f->setAutoFillBackground(true);

    buildBasic(fmOpt[0]);
    buildDocumentFont(fmOpt[1]);
    buildAdvanced(fmOpt[2]);
    buildButtons();

    // Designed start values, set before the handlers are connected.
    optFormat[0]->setChecked(true);
    optOneDoc[0]->setChecked(true);
    optMBcolor[0]->setChecked(true);
    optMIcolor[0]->setChecked(true);
    optBrowser[1]->setChecked(true);
    optReduce[1]->setChecked(true);
    chkLoadLastWorkspace->setChecked(true);
    chkDefMouse->setChecked(true);

    connectHandlers();
    Form_Load();
}

void frmOption::buildBasic(QWidget* tab)
{
    label(tab, QStringLiteral("1. Where the single screen shot picture to be located?"), 75, 195, 4050);
    cmbSpicFpath = combo(tab, QStringLiteral("cmbSpicFpath"), 4200, 165, 5055);
    cmbSpicFpath->setToolTip(QStringLiteral("Only Desktop does not need full path, all other dir need full path."));
    cmdBrowseS = button(tab, QStringLiteral("cmdBrowseS"), QStringLiteral("Browse"), 9330, 165, 900);

    label(tab, QStringLiteral("2. Base directory to store the screen shot and pages"), 75, 525, 4050);
    lblBaseDir = make<QLabel>(tab, QStringLiteral("lblBaseDir"), 4200, 525, 5040, 240);
    lblBaseDir->setFrameShape(QFrame::Panel);
    lblBaseDir->setFrameShadow(QFrame::Sunken);
    cmdBrowseM = button(tab, QStringLiteral("cmdBrowseM"), QStringLiteral("Browse"), 9330, 495, 900);

    label(tab, QStringLiteral("3. File name for multi screen shots"), 75, 855, 4050);
    txtFileNamePrefix = make<QLineEdit>(tab, QStringLiteral("txtFileNamePrefix"), 4200, 825, 1575, 285);

    // Below here the designed places are moved so that every frame's line
    // runs clear of the captions: a frame's line runs below its title.
    FrameMouse0 = make<QGroupBox>(tab, indexed("FrameMouse", 0), 75, 1080, 10215, 1350);
    FrameMouse0->setTitle(QStringLiteral("4. Default mouse color on the screen shots "));
    label(FrameMouse0,
          QStringLiteral("The mouse will be easy to be seen if keep the mouse has two different colors, means board "
                         "has different color from inside."),
          150, 300, 6600, 405);
    chkDefMouse =
        check(FrameMouse0, QStringLiteral("chkDefMouse"), QStringLiteral("I will define mouse color"), 6900, 300, 3150);
    frameMouseColor = make<QFrame>(FrameMouse0, QStringLiteral("frameMouseColor"), 150, 735, 9900, 555);
    auto* mb = new QButtonGroup(this);
    label(frameMouseColor, QStringLiteral("Mouse border color"), 0, 30, 1800);
    optMBcolor[0] = option(frameMouseColor, mb, indexed("optMBcolor", 0), QStringLiteral("Black"), 1800, 0, 1000);
    optMBcolor[1] = option(frameMouseColor, mb, indexed("optMBcolor", 1), QStringLiteral("Blue"), 2850, 0, 1000);
    auto* mi = new QButtonGroup(this);
    label(frameMouseColor, QStringLiteral("Color inside the mouse"), 0, 330, 1800);
    const char* inside[4] = {"Green", "Yellow", "White", "Red"};
    for (int i = 0; i < 4; ++i)
        optMIcolor[size_t(i)] =
            option(frameMouseColor, mi, indexed("optMIcolor", i), QLatin1String(inside[i]), 1800 + 1050 * i, 300, 1000);

    label(tab, QStringLiteral("5. Page layout:"), 75, 2535, 1400);
    cmbLayout = combo(tab, QStringLiteral("cmbLayout"), 1500, 2505, 3165);
    cmdLayout = button(tab, QStringLiteral("cmdLayout"), QStringLiteral("&Show Layout"), 4725, 2505, 1050);
    label(tab, QStringLiteral("6. Preferred paint:"), 75, 2895, 1400);
    cmbPaintSoftware = combo(tab, QStringLiteral("cmbPaintSoftware"), 1500, 2865, 3165);
    cmdPaintTest = button(tab, QStringLiteral("cmdPaintTest"), QStringLiteral("&Test"), 4725, 2865, 1050);

    auto* snap = make<QFrame>(tab, QString(), 5850, 2460, 4425, 660);
    snap->setFrameShape(QFrame::Box);
    label(snap,
          QStringLiteral("7. Pagrex takes a snap shot each time you left-click. If you want a snap shot to be taken "
                         "when pressing any of these two keys, check it."),
          60, 30, 3300, 600);
    chkTabMkPic = check(snap, QStringLiteral("chkTabMkPic"), QStringLiteral("Tab"), 3450, 75, 900);
    chkReturnMkPic = check(snap, QStringLiteral("chkReturnMkPic"), QStringLiteral("Return"), 3450, 345, 900);

    // Item 8 sits beside item 9's frame.
    auto* browser = new QButtonGroup(this);
    label(tab, QStringLiteral("8. Use which internet browser within this program?"), 75, 3210, 3800);
    optBrowser[0] = option(tab, browser, indexed("optBrowser", 0), QStringLiteral("Your system's default browser"),
                           3900, 3195, 2900);
    optBrowser[1] = option(tab, browser, indexed("optBrowser", 1), QStringLiteral("This program's built-in browser"),
                           6900, 3195, 3300);

    auto* fmt = make<QGroupBox>(tab, QString(), 150, 3450, 10140, 1350);
    fmt->setTitle(QStringLiteral("9. Automatically generate final document in format of "));
    auto* formats = new QButtonGroup(this);
    optFormat[0] = option(fmt, formats, indexed("optFormat", 0), QStringLiteral("HTML"), 120, 300, 900);
    optFormat[1] = option(fmt, formats, indexed("optFormat", 1), QStringLiteral("Microsoft Word"), 1050, 300, 1500);
    optFormat[3] = option(fmt, formats, indexed("optFormat", 3), QStringLiteral("Both HTML and Word"), 2580, 300, 1900);
    optFormat[2] = option(fmt, formats, indexed("optFormat", 2), QStringLiteral("Ask me ervery time"), 4500, 300, 1800);
    chkAutoConvertPDF = check(fmt, QStringLiteral("chkAutoConvertPDF"),
                              QStringLiteral("Convert Word to Adobe PDF format"), 120, 630, 3000);
    auto* words = make<QGroupBox>(fmt, QString(), 6400, 300, 3650, 1020);
    words->setTitle(QStringLiteral("Word Documents"));
    label(words, QStringLiteral("One project one document or create seperate document for each screen snap shot?"), 90,
          300, 3450, 405);
    auto* docs = new QButtonGroup(this);
    optOneDoc[0] = option(words, docs, indexed("optOneDoc", 0), QStringLiteral("One doc for all"), 90, 720, 1500);
    optOneDoc[1] =
        option(words, docs, indexed("optOneDoc", 1), QStringLiteral("One doc for each image"), 1650, 720, 1950);

    chkLoadLastWorkspace =
        check(tab, QStringLiteral("chkLoadLastWorkspace"),
              QStringLiteral("10. Load last working space each time start the application."), 150, 4815, 10000);
    chkNoStopToolbar = check(tab, QStringLiteral("chkNoStopToolbar"),
                             QStringLiteral("11. Do not show the 'Stop' button on the screen during capture "
                                            "screens. I will bring up the program from tool bar."),
                             150, 5085, 10000);
}

void frmOption::buildDocumentFont(QWidget* tab)
{
    // A frame's line runs below its title: the column headings sit under
    // the line, and the rows under them.
    constexpr int headingTop = 300;
    constexpr int firstRow = 525;
    auto* html = make<QGroupBox>(tab, QString(), 150, 120, 10140, 2415);
    html->setTitle(QStringLiteral("HTML File Format "));
    highlight(html);
    const QStringList htmlLabels = HtmlRowLabels();
    label(html, QStringLiteral("Style"), 5025, headingTop, 1065, 225);
    label(html, QStringLiteral("Size"), 6600, headingTop, 540, 225);
    label(html, QStringLiteral("Color"), 7725, headingTop, 765, 225);
    label(html, QStringLiteral(" Align"), 9075, headingTop, 840, 225);
    for (int i = 0; i < 5; ++i) {
        const int top = firstRow + 375 * i;
        const size_t k = size_t(i);
        label(html, htmlLabels[i], 75, top + 30, 1100);
        cmbFont[k] = combo(html, indexed("cmbFont", i), 1200, top, 3240);
        cmbFontStyle[k] = combo(html, indexed("cmbFontStyle", i), 5025, top, 1065);
        cmbFontSize[k] = combo(html, indexed("cmbFontSize", i), 6600, top, 540);
        cmbColor[k] = combo(html, indexed("cmbColor", i), 7725, top, 765);
        cmbAlign[k] = combo(html, indexed("cmbAlign", i), 9075, top, 840);
    }
    for (QWidget* w : html->findChildren<QWidget*>())
        w->setFont(font());

    auto* word = make<QGroupBox>(tab, QString(), 150, 2670, 10140, 2415);
    word->setTitle(QStringLiteral("Microsoft Word and Adobe PDF File Format "));
    highlight(word);
    const QStringList wordLabels = WordRowLabels();
    label(word, QStringLiteral("Font"), 1950, headingTop, 1590, 225);
    label(word, QStringLiteral("Size"), 3975, headingTop, 400, 225);
    label(word, QStringLiteral("Color"), 7500, headingTop, 1200, 225);
    label(word, QStringLiteral(" Align"), 9150, headingTop, 840, 225);
    for (int i = 0; i < 5; ++i) {
        const int top = firstRow + 375 * i;
        const size_t k = size_t(i);
        label(word, wordLabels[i], 75, top + 30, 800)->setFont(font());
        cmdWfont[k] = button(word, indexed("cmdWfont", i), QStringLiteral("Font"), 900, top, 600);
        LwfontName[k] = make<QLabel>(word, indexed("LwfontName", i), 1950, top + 30, 1590, 240);
        LwfontSize[k] = make<QLabel>(word, indexed("LwfontSize", i), 3975, top + 30, 400, 240);
        chkWBold[k] = check(word, indexed("chkWBold", i), QStringLiteral("Bold"), 4425, top, 700);
        chkWitalic[k] = check(word, indexed("chkWitalic", i), QStringLiteral("Italic"), 5175, top, 700);
        chkWuline[k] = check(word, indexed("chkWuline", i), QStringLiteral("Underline"), 5925, top, 1200);
        cmbwColor[k] = combo(word, indexed("cmbwColor", i), 7500, top, 1200);
        cmbwAlign[k] = combo(word, indexed("cmbwAlign", i), 9150, top, 840);
    }
    for (QWidget* w : word->findChildren<QWidget*>())
        w->setFont(font());
}

void frmOption::buildAdvanced(QWidget* tab)
{
    fmHotKey = make<QGroupBox>(tab, QStringLiteral("fmHotKey"), 120, 150, 10215, 3195);
    fmHotKey->setTitle(QStringLiteral("1. Hot Key "));
    auto* hint = label(fmHotKey,
                       QStringLiteral("To change the hot key setting, select the action, then select hot key, then "
                                      "click Save."),
                       180, 270, 9000);
    highlight(hint);
    cmbAction = combo(fmHotKey, QStringLiteral("cmbAction"), 225, 570, 5055);
    cmbKey1 = combo(fmHotKey, QStringLiteral("cmbKey1"), 5355, 570, 855);
    cmbHotKey = combo(fmHotKey, QStringLiteral("cmbHotKey"), 6255, 570, 735);
    Command1 = button(fmHotKey, QStringLiteral("Command1"), QStringLiteral("Reset to Default"), 8325, 585, 1695, 300);

    auto* current = make<QGroupBox>(fmHotKey, QString(), 225, 945, 9855, 2145);
    current->setTitle(QStringLiteral("Current Hot Key Setting "));
    const QStringList captions = ActionCaptions();
    for (int k = 0; k < kNumHotKeys; ++k) {
        const int col = k / 5;
        const int top = 300 + 360 * (k % 5);
        lblAction[size_t(k)] = make<QLabel>(current, indexed("lblAction", k), 150 + 4900 * col, top, 3300, 240);
        lblAction[size_t(k)]->setText(captions[k]);
        lblHotKey[size_t(k)] = make<QLabel>(current, indexed("lblHotKey", k), 3500 + 4900 * col, top, 1200, 240);
    }

    auto* size = make<QGroupBox>(tab, QString(), 150, 3375, 10215, 1590);
    size->setTitle(QStringLiteral("2. Desktop picture size "));
    chkChangeResolution = wrappedCheck(
        size, QStringLiteral("chkChangeResolution"),
        QStringLiteral("Use 800x600 display resolution to make nice and smaller screen shot. Use this option, the "
                       "program will automaticllay change solution to 800x600 and change back after done. each time "
                       "during the change, you will see black screen for a second."),
        120, 240, 9900, 600);
    label(size, QStringLiteral(" Reduce big screen snap shot to"), 120, 900, 2400);
    auto* reduce = new QButtonGroup(this);
    const char* sizes[4] = {"No reduce", "90%", "80%", "70%"};
    for (int i = 0; i < 4; ++i)
        optReduce[size_t(i)] =
            option(size, reduce, indexed("optReduce", i), QLatin1String(sizes[i]), 2600 + 1200 * i, 870, 1150);
    label(size,
          QStringLiteral("This can make the screen snap shot picture distortion. Use 800x600 display is better "
                         "choice."),
          120, 1200, 9900);

    chkLessMsg = check(tab, QStringLiteral("chkLessMsg"),
                       QStringLiteral("3. I have used to Pagrex's process, you can eliminate some warning message "
                                      "now. Such as change resolutions etc."),
                       150, 5010, 10200);
}

void frmOption::buildButtons()
{
    fmButtons = make<QFrame>(this, QStringLiteral("fmButtons"), 90, 5715, 10590, 330);
    cmdReset = button(fmButtons, QStringLiteral("cmdReset"), QStringLiteral("&Reset to Orignal"), 225, 45, 1890);
    cmdReset->setToolTip(
        QStringLiteral("Reset options to Pagrex's producer's original setup. It may not fit to your needs."));
    cmdSave = button(fmButtons, QStringLiteral("cmdSave"), QStringLiteral("&Save"), 7425, 45, 915);
    cmdSave->setToolTip(QStringLiteral("Save the Changes You Made."));
    cmdCancel = button(fmButtons, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 8325, 45, 915);
    cmdCancel->setToolTip(QStringLiteral("Close the Screen without Saving any Changes Made."));
    cmdHelp = button(fmButtons, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), 9225, 45, 915);
    cmdHelp->setToolTip(QStringLiteral("Help on Option Setup."));
}

void frmOption::watchFocusOut(QWidget* w, std::function<void()> check)
{
    m_focusChecks.emplace_back(w, check);
    w->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) {
        m_focusChecks.emplace_back(c->lineEdit(), check);
        c->lineEdit()->installEventFilter(this);
    }
}

bool frmOption::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !m_validating) {
        const auto* fe = static_cast<QFocusEvent*>(e);
        // A message box taking the focus does not count as leaving.
        if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason) {
            for (const auto& [object, check] : m_focusChecks) {
                if (object == watched) {
                    m_validating = true;
                    check();
                    m_validating = false;
                    break;
                }
            }
        }
    }
    return TabForm::eventFilter(watched, e);
}

void frmOption::connectHandlers()
{
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdLayout, &QPushButton::clicked, this, [this] { cmdLayout_Click(); });
    connect(cmdPaintTest, &QPushButton::clicked, this, [this] { cmdPaintTest_Click(); });
    connect(cmdBrowseM, &QPushButton::clicked, this, [this] { cmdBrowseM_Click(); });
    connect(cmdBrowseS, &QPushButton::clicked, this, [this] { cmdBrowseS_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    connect(cmbAction, &QComboBox::editTextChanged, this, [this] { cmbAction_Change(); });
    connect(cmbLayout, &QComboBox::editTextChanged, this, [this] { cmbLayout_Change(); });
    connect(cmbPaintSoftware, &QComboBox::editTextChanged, this, [this] { cmbPaintSoftware_Change(); });
    connect(cmbHotKey, &QComboBox::editTextChanged, this, [this] { cmbHotKey_Change(); });
    connect(cmbKey1, &QComboBox::editTextChanged, this, [this] { cmbKey1_Change(); });
    connect(cmbHotKey, &QComboBox::currentIndexChanged, this, [this] { cmbHotKey_Click(); });
    connect(cmbKey1, &QComboBox::currentIndexChanged, this, [this] { cmbKey1_Click(); });
    // Choosing the item already shown changes no index but still composes.
    connect(cmbHotKey, &QComboBox::activated, this, [this] { cmbHotKey_Click(); });
    connect(cmbKey1, &QComboBox::activated, this, [this] { cmbKey1_Click(); });
    watchFocusOut(cmbLayout, [this] { cmbLayout_Validate(); });
    watchFocusOut(cmbPaintSoftware, [this] { cmbPaintSoftware_Validate(); });
    watchFocusOut(cmbSpicFpath, [this] { cmbSpicFpath_Validate(); });
    watchFocusOut(txtFileNamePrefix, [this] { txtFileNamePrefix_Validate(); });

    for (int i = 0; i < 5; ++i) {
        const size_t k = size_t(i);
        connect(cmbFont[k], &QComboBox::editTextChanged, this, [this, i] { cmbFont_Change(i); });
        connect(cmbFontStyle[k], &QComboBox::editTextChanged, this, [this, i] { cmbFontStyle_Change(i); });
        connect(cmbFontSize[k], &QComboBox::editTextChanged, this, [this, i] { cmbFontSize_Change(i); });
        connect(cmbAlign[k], &QComboBox::editTextChanged, this, [this, i] { cmbAlign_Change(i); });
        connect(cmbColor[k], &QComboBox::editTextChanged, this, [this, i] { cmbColor_Change(i); });
        connect(cmbwAlign[k], &QComboBox::editTextChanged, this, [this, i] { cmbwAlign_Change(i); });
        connect(cmbwColor[k], &QComboBox::editTextChanged, this, [this, i] { cmbwColor_Change(i); });
        watchFocusOut(cmbwAlign[k], [this, i] { cmbwAlign_Validate(i); });
        watchFocusOut(cmbwColor[k], [this, i] { cmbwColor_Validate(i); });
        connect(cmdWfont[k], &QPushButton::clicked, this, [this, i] { cmdWfont_Click(i); });
    }

    connect(chkDefMouse, &QCheckBox::toggled, this, [this] { chkDefMouse_Click(); });
    connect(chkLessMsg, &QCheckBox::toggled, this, [this] { chkLessMsg_Click(); });
    connect(chkAutoConvertPDF, &QCheckBox::toggled, this, [this] { chkAutoConvertPDF_Click(); });
    auto onSelect = [this](QRadioButton* r, std::function<void()> handler) {
        connect(r, &QRadioButton::toggled, this, [handler](bool on) {
            if (on)
                handler();
        });
    };
    for (int i = 0; i < 2; ++i) {
        onSelect(optBrowser[size_t(i)], [this, i] { optBrowser_Click(i); });
        onSelect(optMBcolor[size_t(i)], [this, i] { optMBcolor_Click(i); });
        onSelect(optOneDoc[size_t(i)], [this, i] { optOneDoc_Click(i); });
    }
    for (int i = 0; i < 4; ++i) {
        onSelect(optMIcolor[size_t(i)], [this, i] { optMIcolor_Click(i); });
        onSelect(optReduce[size_t(i)], [this, i] { optReduce_Click(i); });
        onSelect(optFormat[size_t(i)], [this, i] { optFormat_Click(i); });
    }
}

// --- loading ----------------------------------------------------------------------

void frmOption::FillLayoutList()
{
    FillList(cmbLayout, LayoutList());
}
void frmOption::FillPaintToolList()
{
    FillList(cmbPaintSoftware, PaintToolList());
}
void frmOption::FillActionList()
{
    FillList(cmbAction, ActionList());
}
void frmOption::FillHotKeyList()
{
    FillList(cmbHotKey, HotKeyList());
}
void frmOption::FillModifierList()
{
    FillList(cmbKey1, ModifierList());
}

void frmOption::FillFontLists()
{
    for (size_t i = 0; i < 5; ++i) {
        FillList(cmbFont[i], HtmlFontList(), false);
        FillList(cmbFontStyle[i], HtmlStyleList(), false);
        FillList(cmbFontSize[i], HtmlSizeList(), false);
        FillList(cmbAlign[i], HtmlAlignList(), false);
        FillList(cmbColor[i], HtmlColorList(), false);
        FillList(cmbwColor[i], WordColorList(), false);
        FillList(cmbwAlign[i], WordAlignList(), false);
    }
}

void frmOption::ShowFontSettings()
{
    for (size_t i = 0; i < 5; ++i) {
        const HtmlFontRow& h = gHTMLFont[i];
        cmbFont[i]->setEditText(h.Font);
        cmbFontSize[i]->setEditText(QString::number(h.FontSize));
        cmbFontStyle[i]->setEditText(h.FontStyle);
        cmbColor[i]->setEditText(h.Color);
        cmbAlign[i]->setEditText(h.Align);
    }
    for (size_t i = 0; i < 5; ++i) {
        const WordFontRow& w = gWordFont[i];
        LwfontName[i]->setText(w.Font);
        LwfontSize[i]->setText(QString::number(w.FontSize));
        chkWBold[i]->setChecked(w.FontBold != 0);
        chkWitalic[i]->setChecked(w.FontItalic != 0);
        chkWuline[i]->setChecked(w.Underline != 0);
    }
    // A stored value that is no list position selects nothing.
    for (size_t i = 0; i < 5; ++i)
        selectItem(cmbwAlign[i], gWordFont[i].Align);
    for (size_t i = 0; i < 5; ++i)
        selectItem(cmbwColor[i], gWordColor[i]);
}

void frmOption::Form_Load()
{
    // 1.
    move(0, 0);
    resize(TwipsToPixelsTruncated(gChildWidth > 0 ? gChildWidth : 10700),
           TwipsToPixelsTruncated(gChildHeight > 0 ? gChildHeight : 6100));
    // 2.
    TabStrip1_Click();
    // 3.
    chkLoadLastWorkspace->setChecked(gOption[optLoadLastWorkingSpace] != 0);
    selectIndex(optMBcolor, gOption[optMouseBorderColor]);
    selectIndex(optMIcolor, gOption[optMouseInsideColor]);
    // 4.
    FillLayoutList();
    FillPaintToolList();
    FillActionList();
    FillHotKeyList();
    FillModifierList();
    FillFontLists();
    ShowFontSettings();
    // 5.
    FillList(cmbSpicFpath, {QStringLiteral("Desktop")}, false);
    // 6.
    selectItem(cmbLayout, gOption[optPageLayout] - 1);
    selectItem(cmbPaintSoftware, gOption[optPaintTool]);
    selectIndex(optBrowser, gOption[::optBrowser]);
    selectIndex(optFormat, gFinalDocumentFormat);
    // 7.
    chkChangeResolution->setChecked(gOption[optChangeResolution] != 0);
    chkNoStopToolbar->setChecked(gOption[optHideStopButtonDuringCapture] != 0);
    chkLessMsg->setChecked(gShowLessMessage != 0);
    chkAutoConvertPDF->setChecked(gAutoConvertWord2PDF != 0);
    chkTabMkPic->setChecked(gSnapShotByPressTab != 0);
    chkReturnMkPic->setChecked(gSnapShotByPressReturn != 0);
    // 8.
    select(gOneWordDocAllPages ? optOneDoc[0] : optOneDoc[1]);
    // 9.
    setBaseDirCaption(gBaseDirectory);
    txtFileNamePrefix->setText(gFileNamePrefix);
    cmbSpicFpath->setEditText(gSingleShotLocation);
    // 10.
    if (gUseSystemMouseShape)
        chkDefMouse->setChecked(false);
    // 11.
    select(optReduce[size_t(ReduceIndex(gBigPicSize))]);
    // 12.
    for (size_t k = 0; k < lblHotKey.size(); ++k)
        lblHotKey[k]->setText(gHotKeys[k]);
}

void frmOption::Form_Resize()
{
    const int left = (width() - TabStrip1->width()) / 2;
    TabStrip1->move(left, TabStrip1->y());
    for (QFrame* f : fmOpt)
        f->move(left + TwipsToPixelsTruncated(80), f->y());
    fmButtons->move(left, fmButtons->y());
}

void frmOption::resizeEvent(QResizeEvent* e)
{
    TabForm::resizeEvent(e);
    Form_Resize();
}

void frmOption::TabStrip1_Click()
{
    const int i = TabStrip1->currentIndex() + 1;
    if (i >= 1 && i <= 3) {
        for (size_t k = 0; k < 3; ++k)
            fmOpt[k]->setVisible(int(k) == i - 1);
        fmOpt[size_t(i - 1)]->raise();
    }
}

void frmOption::keyReleaseEvent(QKeyEvent* e)
{
    // Only a release that reaches the page itself, not one of its controls.
    QWidget* focus = focusWidget();
    if (e->key() == Qt::Key_F1 && (!focus || focus == this)) {
        cmdHelp_Click();
        return;
    }
    TabForm::keyReleaseEvent(e);
}

void frmOption::cmdHelp_Click()
{
    gHelpWnd = MainWindow().ShowHelpTopic(QStringLiteral("::/option.htm"), this);
}

void frmOption::cmdLayout_Click()
{
    const int i = SelectedItem(cmbLayout);
    if (i == 0)
        gHelpWnd = MainWindow().ShowHelpTopic(QStringLiteral("::/style1.htm"), this);
    else if (i == 1)
        gHelpWnd = MainWindow().ShowHelpTopic(QStringLiteral("::/style2.htm"), this);
}

// --- Save, Reset, Cancel ---------------------------------------------------------------

void frmOption::cmdSave_Click()
{
    try {
        // 1.
        gOption[optHideStopButtonDuringCapture] = StopButtonSetting(checkValue(chkNoStopToolbar));
        // 2.
        if (cmbPaintSoftware->currentText().trimmed().isEmpty()) {
            prompts::MsgBox(kPaintBlankMessage);
            return;
        }
        // 3. and 4.
        EnsureIniFile(gIniFile);
        if (cmbSpicFpath->currentText() != QLatin1String("Desktop"))
            CheckFolderCombo(cmbSpicFpath, QStringLiteral("Single snapshot file location"), QStringLiteral("Desktop"));

        // OK by the keyboard leaves the focus in the prefix box.
        if (!IsSafeFileNamePrefix(txtFileNamePrefix->text()))
            txtFileNamePrefix_Validate();
        PageValues v;
        v.singleShotLocation = cmbSpicFpath->currentText();
        v.loadLastWorkspace = checkValue(chkLoadLastWorkspace);
        v.layoutItem = SelectedItem(cmbLayout);
        v.paintItem = SelectedItem(cmbPaintSoftware);
        v.changeResolution = checkValue(chkChangeResolution);
        v.baseDirectory = lblBaseDir->text();
        v.fileNamePrefix = txtFileNamePrefix->text();
        v.autoConvertPdf = checkValue(chkAutoConvertPDF);
        v.snapTab = checkValue(chkTabMkPic);
        v.snapReturn = checkValue(chkReturnMkPic);
        for (size_t i = 0; i < 5; ++i) {
            v.html[i] = {cmbFont[i]->currentText(), cmbFontSize[i]->currentText(), cmbFontStyle[i]->currentText(),
                         cmbColor[i]->currentText(), cmbAlign[i]->currentText()};
            v.word[i].fontName = LwfontName[i]->text();
            v.word[i].fontSize = LwfontSize[i]->text();
            v.word[i].bold = checkValue(chkWBold[i]);
            v.word[i].italic = checkValue(chkWitalic[i]);
            v.word[i].underline = checkValue(chkWuline[i]);
            v.word[i].align = SelectedItem(cmbwAlign[i]);
            v.word[i].color = SelectedItem(cmbwColor[i]);
        }
        for (size_t k = 0; k < lblHotKey.size(); ++k)
            v.hotKeys[k] = lblHotKey[k]->text();
        // 5. to 9.
        SaveOptions(v);
        // 10.
        prompts::MsgBox(kSaveDoneMessage);
    } catch (const VbException& e) {
        prompts::MsgBox(e.error().Description, vbExclamation);
        return;
    }
    unloadPage();
}

void frmOption::cmdReset_Click()
{
    if (prompts::MsgBox(kResetQuestion, vbYesNo | vbQuestion, kResetQuestionTitle) != vbYes)
        return;
    try {
        ResetOptions();
        prompts::MsgBox(kResetDoneMessage);
    } catch (const VbException& e) {
        prompts::MsgBox(e.error().Description, vbExclamation);
        return;
    }
    unloadPage();
}

void frmOption::cmdCancel_Click()
{
    MainWindow().closeSelectedTab();
}

void frmOption::unloadPage()
{
    MainWindow().deleteTab(QString::number(formID));
    close();
    deleteLater();
}

// --- checks ---------------------------------------------------------------------------

void frmOption::cmbAction_Change()
{
    CheckComboChange(cmbAction, true, true);
}
void frmOption::cmbFont_Change(int i)
{
    CheckComboChange(cmbFont[size_t(i)], true, true);
}
void frmOption::cmbFontStyle_Change(int i)
{
    CheckComboChange(cmbFontStyle[size_t(i)], true, true);
}
void frmOption::cmbFontSize_Change(int i)
{
    CheckComboChange(cmbFontSize[size_t(i)], true, true);
}
void frmOption::cmbAlign_Change(int i)
{
    CheckComboChange(cmbAlign[size_t(i)], true, true);
}
void frmOption::cmbColor_Change(int i)
{
    CheckComboChange(cmbColor[size_t(i)], true, true);
}
void frmOption::cmbLayout_Change()
{
    CheckComboChange(cmbLayout, true, true);
}
void frmOption::cmbPaintSoftware_Change()
{
    CheckComboChange(cmbPaintSoftware, true, true);
}
void frmOption::cmbHotKey_Change()
{
    CheckComboChange(cmbHotKey, true, false);
}
void frmOption::cmbKey1_Change()
{
    CheckComboChange(cmbKey1, true, false);
}
void frmOption::cmbwAlign_Change(int i)
{
    CheckComboChange(cmbwAlign[size_t(i)], false, true);
}
void frmOption::cmbwColor_Change(int i)
{
    CheckComboChange(cmbwColor[size_t(i)], false, true);
}
void frmOption::cmbLayout_Validate()
{
    CheckComboValidate(cmbLayout, false);
}
void frmOption::cmbPaintSoftware_Validate()
{
    CheckComboValidate(cmbPaintSoftware, false);
}
void frmOption::cmbwAlign_Validate(int i)
{
    CheckComboValidate(cmbwAlign[size_t(i)], true);
}
void frmOption::cmbwColor_Validate(int i)
{
    CheckComboValidate(cmbwColor[size_t(i)], true);
}

void frmOption::cmbSpicFpath_Validate()
{
    const QString text = cmbSpicFpath->currentText();
    if (text.trimmed().isEmpty()) {
        prompts::MsgBox(kBlankMessage);
        cmbSpicFpath->setEditText(QStringLiteral("Desktop"));
        return;
    }
    if (text != QLatin1String("Desktop") && !FolderExists(text)) {
        prompts::MsgBox(kFolderMessage);
        return;
    }
    gSingleShotLocation = text;
}

void frmOption::txtFileNamePrefix_Validate()
{
    const QString prefix = txtFileNamePrefix->text();
    if (prefix.trimmed().isEmpty())
        prompts::MsgBox(kPrefixMessage);
    else if (!IsSafeFileNamePrefix(prefix))
        prompts::MsgBox(kPrefixNameMessage);
    else
        return;
    txtFileNamePrefix->setText(QStringLiteral("Pagrex"));
}

void frmOption::setBaseDirCaption(const QString& caption)
{
    if (lblBaseDir->text() == caption)
        return;
    lblBaseDir->setText(caption);
    lblBaseDir_Change();
}

void frmOption::lblBaseDir_Change()
{
    const QString caption = lblBaseDir->text();
    if (caption.trimmed().isEmpty()) {
        prompts::MsgBox(kBlankMessage);
        setBaseDirCaption(platform::defaultBaseDirectory());
        return;
    }
    if (!FolderExists(caption))
        prompts::MsgBox(kFolderMessage);
}

void frmOption::cmdBrowseM_Click()
{
    setBaseDirCaption(BrowseForFolder(this, QStringLiteral("Select a Folder")));
    gBaseDirectory = lblBaseDir->text();
}

void frmOption::cmdBrowseS_Click()
{
    cmbSpicFpath->setEditText(BrowseForFolder(this, QStringLiteral("Select a Folder")));
}

void frmOption::chkDefMouse_Click()
{
    const bool defined = chkDefMouse->isChecked();
    frameMouseColor->setVisible(defined);
    gUseSystemMouseShape = !defined;
}

void frmOption::chkLessMsg_Click()
{
    gShowLessMessage = checkValue(chkLessMsg);
}
void frmOption::optBrowser_Click(int i)
{
    gOption[::optBrowser] = int16_t(i);
}
void frmOption::optMBcolor_Click(int i)
{
    gOption[optMouseBorderColor] = int16_t(i);
}
void frmOption::optMIcolor_Click(int i)
{
    gOption[optMouseInsideColor] = int16_t(i);
}
void frmOption::optOneDoc_Click(int /*i*/)
{
    gOneWordDocAllPages = optOneDoc[0]->isChecked();
}
void frmOption::optReduce_Click(int i)
{
    gBigPicSize = BigPicSizeFor(i);
}

void frmOption::optFormat_Click(int i)
{
    const bool word = (i >= 1 && i <= 3) ? MainWindow().wordRegistered() : true;
    if (i == 0 || word) {
        gFinalDocumentFormat = int16_t(i);
    } else {
        gFinalDocumentFormat = 0;
        select(optFormat[0]);
        chkAutoConvertPDF->setChecked(false);
        prompts::MsgBox(kWordMessage);
    }
    if (optFormat[0]->isChecked() && chkAutoConvertPDF->isChecked()) {
        prompts::MsgBox(kPdfMessage);
        chkAutoConvertPDF->setChecked(false);
    }
}

void frmOption::chkAutoConvertPDF_Click()
{
    const bool word = MainWindow().wordRegistered();
    if (chkAutoConvertPDF->isChecked() && !word) {
        gFinalDocumentFormat = 0;
        select(optFormat[0]);
        gAutoConvertWord2PDF = 0;
        chkAutoConvertPDF->setChecked(false);
        prompts::MsgBox(kWordMessage);
    }
    if (chkAutoConvertPDF->isChecked() && optFormat[0]->isChecked()) {
        prompts::MsgBox(kPdfMessage);
        chkAutoConvertPDF->setChecked(false);
    }
    if (chkAutoConvertPDF->isChecked() && !IsAdobePDFPrinterInstalled()) {
        gAutoConvertWord2PDF = 0;
        chkAutoConvertPDF->setChecked(false);
    }
}

void frmOption::cmdPaintTest_Click()
{
    const int item = SelectedItem(cmbPaintSoftware);
    if (item < 0)
        return;
    bool started = false;
    try {
        started = item == 0 ? MainWindow().openViewer(QString()) : MainWindow().startPaintTool(gCurrentPicturePath);
    } catch (...) {
        WarnCaught("frmOption::cmdPaintTest_Click");
        started = false;
    }
    if (!started)
        prompts::MsgBox(PaintMissingMessage(cmbPaintSoftware->itemText(item)));
}

// --- document font -----------------------------------------------------------------------

void frmOption::cmdWfont_Click(int i)
{
    const size_t k = size_t(i);
    const QString remembered = LwfontName[k]->text();
    const std::optional<QFont> chosen = prompts::Font(QStringLiteral("Font"), m_dialogFont);
    if (!chosen)
        return;
    m_dialogFont = *chosen;
    LwfontName[k]->setText(chosen->family());
    LwfontSize[k]->setText(QString::number(static_cast<float>(FontPointSizeF(*chosen))));
    chkWBold[k]->setChecked(chosen->bold());
    chkWitalic[k]->setChecked(chosen->italic());
    if (LwfontName[k]->text().trimmed().isEmpty()) {
        LwfontName[k]->setText(remembered);
        if (LwfontName[k]->text().trimmed().isEmpty())
            LwfontName[k]->setText(QStringLiteral("Times New Roman"));
    }
}

// --- hot keys -----------------------------------------------------------------------------

void frmOption::cmbHotKey_Click()
{
    // Without a selected action there is no label to change.
    const int action = SelectedItem(cmbAction);
    if (action < 0 || action >= int(lblHotKey.size()))
        return;
    lblHotKey[size_t(action)]->setText(ComposeHotKey(cmbKey1->currentText(), cmbHotKey->currentText()));
}

void frmOption::cmbKey1_Click()
{
    cmbHotKey_Click();
}

void frmOption::Command1_Click()
{
    const std::array<QString, kNumHotKeys> defaults = DefaultHotKeys();
    for (size_t k = 0; k < defaults.size(); ++k)
        lblHotKey[k]->setText(defaults[k]);
}

frmOption* OpenOptionsPage()
{
    auto* page = new frmOption();
    MainWindow().addTab(page, QStringLiteral("Set Options"));
    return page;
}
