// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Announcements.h"
#include "Bevel.h"
#include "Button.h"
#include "Estimate.h"
#include "Faces.h"
#include "Icons.h"
#include "InterfaceTexts.h"
#include "KeyRepeat.h"
#include "Label.h"
#include "LightPalette.h"
#include "MenuBar.h"
#include "MessageBox.h"
#include "Mnemonics.h"
#include "NormalState.h"
#include "ProgressBar.h"
#include "RadioGroup.h"
#include "Sleep.h"
#include "StatusBar.h"
#include "TitleBar.h"
#include "TrackBar.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

// Builds a drinking calculator's window and runs it: sliders and radio groups hold the answers,
// and one button turns them into an estimate. The constructor creates the controls, connects their
// signals and then writes the Russian texts; switching language later rewrites texts through the
// same ApplyLanguage. Slider signals refresh the readouts beside them, while Button1Click gathers
// the answers, sweeps the progress bar and writes the result. The window handles Enter and Tab
// itself through an event filter and its own list of focus stops. The handlers share
// currentLanguage_, which decides the wording of what they write.
TMirtal2* Mirtal2 = nullptr;

namespace {

// Converts a group's UTF-8 items in their order, which matters because an answer is later read as
// an index into this list.
QStringList items(const GroupTexts& group) {
    QStringList out;
    for (std::string_view item : group.items)
        out << QString::fromUtf8(item);
    return out;
}

const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);
// The inactive-caption-text colour of the desktop the window was designed on; Qt has no such
// system colour.
const QColor inactiveCaptionText(212, 208, 200);

// Starts from the palette the widget has now, so its other roles survive. The colour is set for
// the active, inactive and disabled states alike.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(role, colour);
    widget->setPalette(pal);
}

// Each radio group and the texts record's entry for it, in the order the texts are written.
struct GroupBinding {
    RadioGroup* TMirtal2::*group;
    GroupTexts LanguageTexts::*texts;
};
// ApplyLanguage walks this table. The numbers in the members' names do not follow the order of the
// texts, so a new group needs its own pair here to be translated.
constexpr GroupBinding groupBindings[] = {
    {&TMirtal2::RadioGroup3, &LanguageTexts::beer},
    {&TMirtal2::RadioGroup5, &LanguageTexts::sex},
    {&TMirtal2::RadioGroup7, &LanguageTexts::hangover},
    {&TMirtal2::RadioGroup2, &LanguageTexts::effect},
    {&TMirtal2::RadioGroup4, &LanguageTexts::snack},
    {&TMirtal2::RadioGroup6, &LanguageTexts::level},
    {&TMirtal2::RadioGroup1, &LanguageTexts::smoking},
    {&TMirtal2::RadioGroup9, &LanguageTexts::timeSpan},
    {&TMirtal2::RadioGroup8, &LanguageTexts::place},
    {&TMirtal2::RadioGroup10, &LanguageTexts::dancing},
};

#ifdef MIRTAL2_DEBIAN_PACKAGE_HINTS
const char* const qtGuiPackage = "the Debian package libqt6gui6";
#else
const char* const qtGuiPackage = "the system's Qt 6 GUI package";
#endif

const char* const picturePath = ":/resources/Mirtal2.jpg";
const char* const picturePath2x = ":/resources/Mirtal2@2x.jpg";

// Whether a JPEG image-format plugin lies where Qt looks for plugins, loadable or not.
bool jpegPluginInstalled() {
    for (const QString& directory : QCoreApplication::libraryPaths())
        if (!QDir(directory + "/imageformats").entryList({"*qjpeg*"}, QDir::Files).isEmpty())
            return true;
    return false;
}

// The picture for a screen density: the designed one at 1, otherwise the one drawn at twice the
// size, brought to the screen's own pixels once so that nothing is scaled while painting.
QPixmap pictureFor(qreal ratio) {
    const bool dense = ratio > 1.0;
    const qreal assetRatio = dense ? 2.0 : 1.0;
    QImageReader reader(dense ? picturePath2x : picturePath);
    QImage image = reader.read();
    if (image.isNull()) {
        if (!QImageReader::supportedImageFormats().contains("jpeg") && !jpegPluginInstalled())
            qWarning("The window's picture cannot be decoded: Qt's JPEG image-format plugin "
                     "(imageformats/libqjpeg) is missing; it comes with %s.",
                     qtGuiPackage);
        else if (!QImageReader::supportedImageFormats().contains("jpeg"))
            qWarning("The window's picture cannot be decoded: Qt's JPEG image-format plugin "
                     "(imageformats/libqjpeg) is installed but could not be loaded.");
        else
            qWarning("The window's picture cannot be decoded: %s",
                     qPrintable(reader.errorString()));
        return {};
    }
    if (dense && !qFuzzyCompare(ratio, assetRatio)) {
        const QSize target = (QSizeF(image.size()) / assetRatio * ratio).toSize();
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    } else {
        image.setDevicePixelRatio(assetRatio);
    }
    return QPixmap::fromImage(image);
}

} // namespace

TMirtal2::TMirtal2(QWidget* parent) : QMainWindow(parent), Pause(&SleepAtLeast) {
    setObjectName("Mirtal2");
    setWindowTitle(QString::fromUtf8(OneFormTexts().windowCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // With its handle made before its icon is set, the window is created with its own icon
    // rather than with the application's.
    setAttribute(Qt::WA_NativeWindow);
    setWindowIcon(WindowIcon());
    // The window has one size: a request to maximise it or to fill the screen is turned down.
    KeepNormalState(this);
    SendTitleBarOnActivation(this);
    // The design's text colours need the light faces they were chosen for, under any theme.
    setPalette(LightPalette());
    setColour(this, QPalette::Window, palette().color(QPalette::Button));
    setFont(FaceOf(MsSansSerifFaces, 11));

    client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    createMenu();
    createControls();
    bindHandlers();
    ApplyLanguage("rus");

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(DesignedPosition);
    // The window's own place is used, as the position reported while the frame is being added
    // can be a passing one.
    WhenFrameArrives(this, [this] { keepOnScreen(FrameMargins(this)); });

    // Enter runs the Calculate command from every control: the window takes the key before the
    // focused control sees it, as under some desktops' themes a radio button would press itself.
    // Controls made later (a radio group's new items) are watched as they are added.
    client->installEventFilter(this);
    enterKeys_ = new KeyRepeat(this);
    for (QWidget* widget : client->findChildren<QWidget*>())
        widget->installEventFilter(this);
    if (QRadioButton* first = RadioGroup1->selectedItem())
        first->setFocus(Qt::OtherFocusReason);
}

void TMirtal2::createMenu() {
    const FixedTexts& texts = OneFormTexts();
    MainMenu1 = new MenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setFont(ResolvedFace(QApplication::font("QMenuBar")));
    setMenuBar(MainMenu1);

    const auto addMenu = [this](const char* name, std::string_view title) {
        QMenu* menu = MainMenu1->addMenu(EscapeMnemonics(QString::fromUtf8(title)));
        menu->setObjectName(name);
        menu->setFont(ResolvedFace(QApplication::font("QMenu")));
        menu->menuAction()->setObjectName(QString(name) + "Action");
        return menu;
    };
    const auto addItem = [](QMenu* menu, const char* name, std::string_view text) {
        QAction* action = menu->addAction(EscapeMnemonics(QString::fromUtf8(text)));
        action->setObjectName(name);
        action->setCheckable(false);
        return action;
    };
    N1 = addMenu("N1", texts.aboutMenu);
    texct1 = addItem(N1, "texct1", texts.versionItem);
    N2 = addItem(N1, "N2", texts.thanksItem);
    N3 = addItem(N1, "N3", texts.warningItem);
    fff = addMenu("fff", texts.languageMenu);
    Russian1 = addItem(fff, "Russian1", texts.russianItem);
    English1 = addItem(fff, "English1", texts.englishItem);
}

void TMirtal2::createControls() {
    const LanguageTexts& russian = InterfaceTexts(Language::Russian);

    const auto place = [](QWidget* widget, const char* name, const QRect& geometry) {
        widget->setObjectName(name);
        widget->setGeometry(geometry);
    };
    const auto label = [&](Label*& member, const char* name, const QRect& geometry,
                           const QFont& face, const QColor& colour) {
        member = new Label(client);
        place(member, name, geometry);
        member->setFont(face);
        setColour(member, QPalette::WindowText, colour);
    };
    const auto trackBar = [&](TrackBar*& member, const char* name, const QRect& geometry,
                              const InputRange& range) {
        member = new TrackBar(client);
        place(member, name, geometry);
        member->setRange(range.minimum, range.maximum);
        member->setValue(range.initial);
    };
    const auto radioGroup = [&](RadioGroup*& member, const char* name, const QRect& geometry,
                                const GroupTexts& texts, int selected, const QFont& face) {
        member = new RadioGroup(client);
        place(member, name, geometry);
        member->setFont(face);
        member->setCaption(QString::fromUtf8(texts.caption));
        member->setItems(items(texts));
        member->setItemIndex(selected);
    };
    const QFont au11 = FaceOf(ArialUnicodeFaces, 11);
    const QFont au16 = FaceOf(ArialUnicodeFaces, 16);
    const QFont mss16 = FaceOf(MsSansSerifFaces, 16);
    const QFont windowFont = this->font();

    // Geometry is left, top, width and height.
    Bevel1 = new Bevel(Bevel::Shape::TopLine, client);
    place(Bevel1, "Bevel1", {0, 0, 601, 9});

    label(Label1, "Label1", {4, 4, 131, 21}, au16, navy);
    headingFace_ = au16;
    label(Label8, "Label8", {156, 6, 23, 20}, mss16, navy);
    for (Label* tinted : {Label1, Label8})
        tinted->setBackground(inactiveCaptionText);
    trackBar(TrackBar1, "TrackBar1", {4, 26, 165, 13}, strengthRange);
    TrackBar1->setMinimumHeight(10);
    radioGroup(RadioGroup3, "RadioGroup3", {8, 56, 161, 55}, russian.beer, 0, au11);
    radioGroup(RadioGroup5, "RadioGroup5", {8, 118, 161, 59}, russian.sex, 0, au11);
    label(Label7, "Label7", {5, 183, 95, 21}, au16, navy);
    label(Label10, "Label10", {114, 185, 18, 20}, mss16, navy);
    label(Label11, "Label11", {135, 185, 28, 20}, mss16, navy);
    trackBar(TrackBar2, "TrackBar2", {2, 212, 169, 13}, ageRange);
    label(Label6, "Label6", {4, 230, 63, 21}, au16, navy);
    label(Label12, "Label12", {115, 232, 18, 20}, mss16, navy);
    label(Label13, "Label13", {145, 232, 19, 20}, mss16, navy);
    trackBar(TrackBar3, "TrackBar3", {2, 255, 170, 13}, weightRange);
    radioGroup(RadioGroup7, "RadioGroup7", {6, 272, 163, 64}, russian.hangover, 0, au11);
    label(Label2, "Label2", {11, 342, 143, 21}, au16, navy);
    label(Label3, "Label3", {10, 366, 182, 21}, FaceOf(ArialUnicodeFaces, 16, true), red);
    radioGroup(RadioGroup2, "RadioGroup2", {180, 8, 189, 57}, russian.effect, 0, au11);
    radioGroup(RadioGroup4, "RadioGroup4", {179, 66, 190, 73}, russian.snack, 1, au11);
    radioGroup(RadioGroup6, "RadioGroup6", {179, 140, 189, 73}, russian.level, 1, au11);
    radioGroup(RadioGroup1, "RadioGroup1", {179, 215, 189, 57}, russian.smoking, 2, au11);
    radioGroup(RadioGroup9, "RadioGroup9", {179, 274, 189, 63}, russian.timeSpan, 0, windowFont);

    Bevel2 = new Bevel(Bevel::Shape::Frame, client);
    place(Bevel2, "Bevel2", {375, 14, 220, 209});
    Image2 = new QLabel(client);
    place(Image2, "Image2", {378, 18, 221, 201});
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setScaledContents(false);
    updatePicture();

    radioGroup(RadioGroup8, "RadioGroup8", {378, 232, 215, 61}, russian.place, 0, windowFont);
    radioGroup(RadioGroup10, "RadioGroup10", {378, 295, 215, 66}, russian.dancing, 0, windowFont);

    Button1 = new Button(client);
    place(Button1, "Button1", {376, 385, 217, 36});
    Button1->setFont(FaceOf(ArialUnicodeFaces, 36));
    setColour(Button1, QPalette::ButtonText, navy);
    Button1->setDefault(true);

    ProgressBar1 = new ProgressBar(client);
    place(ProgressBar1, "ProgressBar1", {0, 429, 603, 11});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);

    StatusBar1 = new StatusBar(client);
    place(StatusBar1, "StatusBar1", {0, 441, 601, 19});
    StatusBar1->addPanel(110, QString::fromUtf8(OneFormTexts().versionPanel));
    StatusBar1->addPanel(50, QString::fromUtf8(russian.homePagePanel));

    // Each heading names its slider for screen readers, in whichever language it shows.
    Label1->setBuddy(TrackBar1);
    Label7->setBuddy(TrackBar2);
    Label6->setBuddy(TrackBar3);

    TrackBar1Change();
    TrackBar2Change();
    TrackBar3Change();
}

void TMirtal2::updatePicture() {
    const qreal ratio = devicePixelRatioF();
    // The null check is needed as well as the ratio: an empty pixmap reports a ratio of 1, so on
    // an ordinary screen the first picture would never be loaded.
    if (!Image2->pixmap().isNull() && qFuzzyCompare(Image2->pixmap().devicePixelRatio(), ratio))
        return;
    Image2->setPixmap(pictureFor(ratio));
}

// Runs at every showing, so two flags keep the one-time work apart: the place is taken and
// corrected at the first showing only, and the screen is watched from the first time there is a
// native window. The picture is checked each time.
void TMirtal2::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The top left of the window without its frame. From here on place_ changes only in
        // keepOnScreen.
        place_ = geometry().topLeft();
        keepOnScreen(FrameMargins(this));
    }
    if (QWindow* handle = windowHandle(); handle && !watchingScreen_) {
        // A second connection would call updatePicture twice for each change of screen.
        watchingScreen_ = true;
        connect(handle, &QWindow::screenChanged, this, &TMirtal2::updatePicture);
    }
    updatePicture();
}

void TMirtal2::bindHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TMirtal2::Button1Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TMirtal2::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TMirtal2::TrackBar2Change);
    connect(TrackBar3, &QSlider::valueChanged, this, &TMirtal2::TrackBar3Change);
    connect(texct1, &QAction::triggered, this, &TMirtal2::texct1Click);
    connect(N2, &QAction::triggered, this, &TMirtal2::N2Click);
    connect(N3, &QAction::triggered, this, &TMirtal2::N3Click);
    connect(Russian1, &QAction::triggered, this, &TMirtal2::Russian1Click);
    connect(English1, &QAction::triggered, this, &TMirtal2::English1Click);
}

void TMirtal2::ApplyLanguage(const QString& code) {
    currentLanguage_ = code == u"rus" ? Language::Russian : Language::English;
    const LanguageTexts& texts = InterfaceTexts(currentLanguage_);

    for (const GroupBinding& binding : groupBindings) {
        RadioGroup* group = this->*binding.group;
        const GroupTexts& groupTexts = texts.*binding.texts;
        group->setCaption(QString::fromUtf8(groupTexts.caption));
        for (int i = 0; i < int(groupTexts.items.size()); ++i)
            group->setItemText(i, QString::fromUtf8(groupTexts.items[std::size_t(i)]));
    }
    setStrengthHeading(QString::fromUtf8(texts.strengthHeading));
    Label6->setCaption(QString::fromUtf8(texts.weightHeading));
    Label7->setCaption(QString::fromUtf8(texts.ageHeading));
    Label13->setCaption(QString::fromUtf8(texts.weightUnit));
    Label2->setCaption(QString::fromUtf8(texts.resultHeading));
    Label3->setCaption(QString::fromUtf8(texts.notKnownYet));
    Button1->setText(EscapeMnemonics(QString::fromUtf8(texts.calculate)));
    StatusBar1->setPanelText(1, QString::fromUtf8(texts.homePagePanel));
    Image2->setAccessibleName(QString::fromUtf8(texts.pictureName));
    ProgressBar1->setAccessibleName(QString::fromUtf8(texts.progressName));
    Label11->setCaption(QString::fromUtf8(AgeText(currentLanguage_, TrackBar2->value())));
}

void TMirtal2::setStrengthHeading(const QString& text) {
    // The heading ends at least a space before the strength figure beside it. One that would run
    // into the figure (the English one, "beverage40°") is set a little tighter, its letters
    // themselves left as they are; one that fits keeps the face of the other headings.
    const QFontMetrics designed(headingFace_);
    const int room = Label8->x() - Label1->x() - designed.horizontalAdvance(u' ');
    QFont face = headingFace_;
    for (int percent = 99;
         percent >= minimumHeadingSpacing && QFontMetrics(face).horizontalAdvance(text) > room;
         --percent)
        face.setLetterSpacing(QFont::PercentageSpacing, percent);
    Label1->setFont(face);
    Label1->setCaption(text);
}

void TMirtal2::Russian1Click() {
    ApplyLanguage("rus");
}
void TMirtal2::English1Click() {
    ApplyLanguage("eng");
}

void TMirtal2::TrackBar1Change() {
    // A value of 40 is shown as "40°".
    Label8->setCaption(QString::number(TrackBar1->value()) + u'°');
}

void TMirtal2::TrackBar2Change() {
    Label10->setCaption(QString::number(TrackBar2->value()));
    // Only in Russian is the word chosen anew for each number; in English Label11 keeps what
    // ApplyLanguage put there.
    if (currentLanguage_ == Language::Russian)
        Label11->setCaption(QString::fromUtf8(AgeWord(TrackBar2->value())));
}

void TMirtal2::TrackBar3Change() {
    Label12->setCaption(QString::number(TrackBar3->value()));
}

void TMirtal2::Button1Click() {
    Label10->setCaption(QString::number(TrackBar2->value()));

    const DrinkingProfile profile{
        .strength = TrackBar1->value(),
        .age = TrackBar2->value(),
        .weight = TrackBar3->value(),
        .effect = RadioGroup2->itemIndex(),
        .beer = RadioGroup3->itemIndex(),
        .snack = RadioGroup4->itemIndex(),
        .sex = RadioGroup5->itemIndex(),
        .level = RadioGroup6->itemIndex(),
        .smoking = RadioGroup1->itemIndex(),
        .hangover = RadioGroup7->itemIndex(),
        .place = RadioGroup8->itemIndex(),
        .timeSpan = RadioGroup9->itemIndex(),
        .dancing = RadioGroup10->itemIndex(),
    };
    const double grams = EstimateGrams(profile);

    Label3->setCaption(QString::fromUtf8(InterfaceTexts(currentLanguage_).notKnownYet));

    // The thread is held on purpose: input waits in the queue until the sweep is over. Each
    // position goes to the screen at once, and only the bar's changed columns are painted: the
    // rest of the window, the labels set here included, is painted when the event loop runs
    // again, after the command. Assistive technology hears the sweep as one busy spell.
    ProgressBar1->setBusy(true);
    for (int i = 0; i <= 100; ++i) {
        Pause(3);
        ProgressBar1->showPosition(i);
    }

    const QString result = QString::fromUtf8(
        ResultSentence(Grams(grams), Strength(TrackBar1->value()), currentLanguage_));
    Label3->setCaption(result);
    ProgressBar1->showPosition(0);
    ProgressBar1->setBusy(false);
    // A screen reader speaks the result once for each Calculate, the same result again included.
    Announce(Label3, result);
}

namespace {

// Key_Return is the main key and Key_Enter the one on the number pad; modifiers held with them
// make no difference.
bool isEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

// Moves the window just far enough for KeptInside to accept it with its frame. It runs at the
// first showing and again when the frame arrives, each time from place_ rather than from the
// position reported at that moment.
void TMirtal2::keepOnScreen(const QMargins& frame) {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The available area leaves out what the desktop reserves, such as a task bar.
    const QPoint place = KeptInside(QRect(place_, size()), frame, screen->availableGeometry());
    // When nothing has to change, no geometry is requested and the window stays where the desktop
    // put it.
    if (place == place_)
        return;
    place_ = place;
    // Like place_, setGeometry counts without the frame, so no margins are added here.
    setGeometry(QRect(place_, size()));
}

// Does two jobs for the client and everything in it: it starts watching widgets as they are added,
// and it takes Enter away from them. Other events go on to their receiver.
bool TMirtal2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The child may still be under construction when this event comes, so only calls that its
        // QObject part can answer are made. Once watched, it reports its own later children too.
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(*key)) {
            // A held key repeats; only the press itself runs the command.
            if (!enterKeys_->isRepeat(*key))
                Button1->click();
            // Repeats are swallowed as well; passed on, they would reach the focused control.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Acts on the carriage return, character 13, and ignores every other character.
void TMirtal2::FormKeyPress(QChar key) {
    if (key == QChar(13))
        Button1Click();
}

// Serves the keys pressed while the window itself, rather than one of its controls, has the focus,
// and turns them into the character FormKeyPress expects.
void TMirtal2::keyPressEvent(QKeyEvent* event) {
    const bool enter = isEnter(*event);
    // Checked before anything else, so holding Enter down does not run the calculation again and
    // again.
    if (enter && enterKeys_->isRepeat(*event)) {
        event->accept();
        return;
    }
    // A key that a control did not want: Enter never comes this way, as the window takes it
    // before any control sees it.
    QWidget* focused = QApplication::focusWidget();
    // The key has come up from a control inside the window, so it gets Qt's ordinary handling and
    // not FormKeyPress.
    if (focused && focused != this && isAncestorOf(focused)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Both Enter keys become character 13. Keys without text, such as the arrows, give a null
    // character and go to the base class below.
    const QChar key = enter ? QChar(13) : (event->text().isEmpty() ? QChar() : event->text()[0]);
    if (key.isNull()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    FormKeyPress(key);
    event->accept();
}

// Lists the 14 places Tab visits, in their order, which follows neither the layout nor the
// numbers: Button1 stands between groups 8 and 9. A group is represented by its selected item, so
// the list is built anew for each move. Every group must have a selection, as the caller uses each
// entry without a null check; createControls gives each group one.
QList<QWidget*> TMirtal2::focusStops() const {
    QList<QWidget*> stops;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             RadioGroup1, RadioGroup2, RadioGroup3, RadioGroup4, RadioGroup5, RadioGroup6,
             RadioGroup7, RadioGroup8, Button1, RadioGroup9, TrackBar1, TrackBar2, TrackBar3,
             RadioGroup10}) {
        if (auto* group = qobject_cast<RadioGroup*>(widget))
            stops << group->selectedItem();
        else
            stops << widget;
    }
    return stops;
}

// Replaces Qt's own focus order with that of focusStops: it finds the stop that has the focus,
// steps one place forwards or backwards and wraps round at the ends.
bool TMirtal2::focusNextPrevChild(bool next) {
    const QList<QWidget*> stops = focusStops();
    QWidget* focused = QApplication::focusWidget();
    qsizetype current = -1;
    // Any item of a radio group counts as that group's stop.
    auto* focusedGroup = focused ? qobject_cast<RadioGroup*>(focused->parentWidget()) : nullptr;
    for (qsizetype i = 0; i < stops.size() && focused; ++i) {
        // The items are direct children of their group, so two items with the same parent belong
        // to the same stop.
        const bool sameGroup = focusedGroup && stops[i]->parentWidget() == focusedGroup;
        if (stops[i] == focused || sameGroup) {
            current = i;
            break;
        }
    }
    const qsizetype count = stops.size();
    // With no current stop, Tab goes to the first and Shift+Tab to the last. Otherwise going back
    // adds count - 1 rather than subtracting 1, which keeps the remainder from being negative:
    // with 14 stops, back from 0 is 13 % 14 = 13, and forward from 13 is 14 % 14 = 0.
    const qsizetype target =
        current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Tells Qt that the focus has been moved, so it does not look for a next widget itself.
    return true;
}

// This message and the two below come from OneFormTexts, which takes no language, so they read the
// same whichever language is chosen.
void TMirtal2::texct1Click() {
    ShowMessage(QString::fromUtf8(OneFormTexts().versionMessage), this);
}
void TMirtal2::N2Click() {
    ShowMessage(QString::fromUtf8(OneFormTexts().thanksMessage), this);
}
void TMirtal2::N3Click() {
    ShowMessage(QString::fromUtf8(OneFormTexts().warningMessage), this);
}
