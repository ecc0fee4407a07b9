/*
 * Builds the start-up cover: a caption, the product name drawn twice as a shadowed title, a
 * version line, a painted landscape and two link-styled labels. The labels and the picture are
 * watched by the frame's own event filter. Hovering a label turns it red, hovering the picture
 * turns both back to blue, and a release on an enabled label emits newPlanClicked or
 * openPlanClicked. The owner fills in the version with showVersion and gates the two commands with
 * setCommandsEnabled.
 */
#include "planner/cover_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "model/settings_store.h"
#include "planner/panel_style.h"
#include "planner/rules/planner_rules.h"

namespace kv {

namespace {

// The cover's picture: a dawn sky over hills with a kestrel hovering.
QPixmap coverPicture(const QSize& size) {
    // The pixmap starts with undefined contents. The sky gradient fills its whole rectangle before
    // anything else is drawn.
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(28, 52, 110));
    sky.setColorAt(0.55, QColor(226, 140, 90));
    sky.setColorAt(1.0, QColor(250, 214, 150));
    p.fillRect(pm.rect(), sky);
    const double w = size.width();
    const double h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 170));
    // The sun is centred at 70% of the width and 68% of the height with a radius of 12% of the
    // height. The first hill's base is at 70% of the height, so the hills cover the sun's lower
    // part.
    p.drawEllipse(QPointF(w * 0.7, h * 0.68), h * 0.12, h * 0.12);
    const QColor hills[] = {QColor(88, 110, 86), QColor(58, 84, 66), QColor(36, 58, 48)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        // Layer bases lie at 70%, 80% and 90% of the height. Each later, darker layer is painted
        // over the earlier ones.
        const double base = h * (0.7 + 0.1 * layer);
        path.moveTo(0, h);
        path.lineTo(0, base);
        for (int i = 0; i <= 8; ++i) {
            const double x = w * i / 8.0;
            // A point is a peak, raised by 6% of the height, where (i + layer) is a multiple of 3;
            // otherwise it is raised by 2.4%. Layer 0 peaks at i = 0, 3 and 6, and layer 1 at i =
            // 2, 5 and 8.
            const double y = base - h * 0.06 * ((i + layer) % 3 == 0 ? 1.0 : 0.4);
            // Segments are w/8 wide. The control point sits half a segment back and 4% of the
            // height higher, which rounds each crest.
            path.quadTo(x - w / 16.0, y - h * 0.04, x, y);
        }
        path.lineTo(w, h);
        path.closeSubpath();
        p.setBrush(hills[layer]);
        p.drawPath(path);
    }
    // The kestrel, wings spread.
    QPen pen(QColor(40, 30, 30), std::max(2.0, h / 120.0));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c(w * 0.32, h * 0.3);
    // The bird's scale is 8% of the height. Each wing reaches 2.2 scales to either side of the
    // centre, which sits at 32% of the width and 30% of the height.
    const double s = h * 0.08;
    QPainterPath bird;
    bird.moveTo(c.x() - 2.2 * s, c.y() - 0.4 * s);
    bird.quadTo(c.x() - s, c.y() - 0.9 * s, c.x(), c.y());
    bird.quadTo(c.x() + s, c.y() - 0.9 * s, c.x() + 2.2 * s, c.y() - 0.4 * s);
    p.drawPath(bird);
    p.drawLine(c, QPointF(c.x(), c.y() + 0.6 * s));
    return pm;
}

// The cover's picture, drawn for the size it gets so that it never stretches.
class CoverPicture final : public QWidget {
public:
    explicit CoverPicture(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Each paint draws a fresh picture at the widget's current size.
        p.drawPixmap(0, 0, coverPicture(size()));
    }
};

// Builds a 3 px high band that shows only its background colour.
QFrame* rule(QWidget* parent, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(3);
    line->setAutoFillBackground(true);
    setBackground(line, colour);
    return line;
}

}  // namespace

CoverScreen::CoverScreen(QWidget* parent) : QFrame(parent) {
    setObjectName("coverFrame");
    setAutoFillBackground(true);
    setBackground(this, QColor(246, 244, 236));

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(40, 24, 40, 24);
    v->setSpacing(8);

    auto* caption = new QLabel("Intelligent Retirement Planning", this);
    caption->setObjectName("coverCaption");
    QFont cf = caption->font();
    cf.setPointSize(cf.pointSize() + 6);
    cf.setItalic(true);
    caption->setFont(cf);
    setTextColour(caption, QColor(90, 60, 30));
    v->addWidget(caption);
    v->addWidget(rule(this, QColor(160, 82, 45)));

    // The product name in two labels: a shadow and the name over it.
    auto* titleBox = new QWidget(this);
    QFont tf = font();
    tf.setPointSize(36);
    tf.setBold(true);
    tf.setItalic(true);
    const QFontMetrics tm(tf);
    const QString product = QString::fromUtf8(kAppName);
    const int titleWidth = tm.horizontalAdvance(product) + 12;
    // The width leaves 12 px of padding for the name plus 90 px for the TM mark. The extra 8 px of
    // height leaves room for the shadow's offset.
    titleBox->setFixedSize(titleWidth + 90, tm.height() + 8);
    auto* shadow = new QLabel(product, titleBox);
    shadow->setObjectName("titleShadow");
    shadow->setFont(tf);
    setTextColour(shadow, QColor(190, 180, 160));
    // The shadow sits 4 px down and right. It is created before the title, so the title label is
    // stacked over it.
    shadow->setGeometry(4, 4, titleWidth, tm.height());
    auto* title = new QLabel(product, titleBox);
    title->setObjectName("titleLabel");
    title->setFont(tf);
    setTextColour(title, QColor(20, 40, 100));
    title->setGeometry(0, 0, titleWidth, tm.height());
    auto* tmMark = new QLabel("TM", titleBox);
    tmMark->setObjectName("tmLabel");
    setTextColour(tmMark, QColor(20, 40, 100));
    // The mark sits 2 px past the end of the name and 6 px down, like a superscript.
    tmMark->setGeometry(titleWidth + 2, 6, 40, tmMark->sizeHint().height());
    auto* titleRow = new QHBoxLayout;
    // The two title labels sit 1400 twips to the right.
    titleRow->addSpacing(1400 / kTwipsPerPixel);
    titleRow->addWidget(titleBox);
    titleRow->addStretch(1);
    v->addLayout(titleRow);

    version_ = new QLabel(this);
    version_->setObjectName("versionLabel");
    QFont vf = version_->font();
    vf.setPointSize(vf.pointSize() + 2);
    version_->setFont(vf);
    auto* versionRow = new QHBoxLayout;
    // The version line starts 8 px further in than the title.
    versionRow->addSpacing(1400 / kTwipsPerPixel + 8);
    versionRow->addWidget(version_);
    versionRow->addStretch(1);
    v->addLayout(versionRow);

    auto* body = new QHBoxLayout;
    body->setSpacing(24);
    picture_ = new CoverPicture(this);
    picture_->setObjectName("Image1");
    picture_->setMinimumSize(360, 220);
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse tracking delivers MouseMove over the picture with no button held, so hovering it
    // resets the labels' colours.
    picture_->setMouseTracking(true);
    picture_->installEventFilter(this);
    // The picture takes 3 parts of the width and the links 2.
    body->addWidget(picture_, 3);

    auto* links = new QVBoxLayout;
    links->addStretch(1);
    newPlan_ = link("Label31", "Start a New Retirement Plan");
    openPlan_ = link("Label32", "Open an Existing Plan");
    links->addWidget(newPlan_);
    links->addSpacing(18);
    links->addWidget(openPlan_);
    links->addStretch(2);
    body->addLayout(links, 2);
    v->addLayout(body, 1);
    v->addWidget(rule(this, QColor(160, 82, 45)));
    // Raises the cover above its siblings so it covers the Planner beneath it.
    raise();
}

QLabel* CoverScreen::link(const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    QFont lf = l->font();
    lf.setPointSize(lf.pointSize() + 5);
    lf.setUnderline(true);
    l->setFont(lf);
    l->setCursor(Qt::PointingHandCursor);
    setTextColour(l, QColor(0, 0, 255));
    QPalette pal = l->palette();
    // A disabled command is drawn grey instead of link blue.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    l->setPalette(pal);
    l->installEventFilter(this);
    return l;
}

void CoverScreen::showVersion(const QString& versionText) { version_->setText(versionText); }

void CoverScreen::setCommandsEnabled(bool enabled, bool newPlanAvailable) {
    // New Plan needs both the enabled state and the new-plan screen, while Open Plan needs only
    // the enabled state.
    newPlan_->setEnabled(enabled && newPlanAvailable);
    openPlan_->setEnabled(enabled);
}

void CoverScreen::hover(QObject* watched) {
    // Over a command it turns red; over the picture both turn blue again.
    if (watched == picture_) {
        for (QLabel* l : {newPlan_, openPlan_}) {
            setTextColour(l, QColor(0, 0, 255));
            QFont f = l->font();
            f.setBold(false);
            l->setFont(f);
        }
    } else {
        // Only the hovered label turns red. It stays red until the pointer enters or moves over
        // the picture.
        setTextColour(static_cast<QLabel*>(watched), QColor(255, 0, 0));
    }
}

bool CoverScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == newPlan_ || watched == openPlan_ || watched == picture_) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) hover(watched);
        // A release on a label is kept from it even when the label is disabled. A release on the
        // picture falls through to the base handler.
        if (event->type() == QEvent::MouseButtonRelease && watched != picture_) {
            if (static_cast<QLabel*>(watched)->isEnabled()) {
                if (watched == newPlan_) {
                    Q_EMIT newPlanClicked();
                } else {
                    Q_EMIT openPlanClicked();
                }
            }
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace kv
