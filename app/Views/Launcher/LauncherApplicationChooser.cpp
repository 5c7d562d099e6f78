#include "Views/Launcher/LauncherApplicationChooser.h"

#include "Views/Kit/Style/WindowAppearance.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr int iconSide = 24;

// A clear square, so that names without an icon line up with the others.
QIcon noIcon()
{
    QPixmap clear(iconSide, iconSide);
    clear.fill(Qt::transparent);
    return QIcon(clear);
}

} // namespace

LauncherApplicationChooser::LauncherApplicationChooser(
    const QList<InstalledApplications::Application>& applications, QWidget* parent)
    : QDialog(parent)
    , m_applications(applications)
{
    setObjectName(QStringLiteral("launcherApplicationChooser"));
    setWindowTitle(QStringLiteral("アプリを選ぶ"));
    resize(420, 480);
    auto* column = new QVBoxLayout(this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("applicationList"));
    m_list->setIconSize(QSize(iconSide, iconSide));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    const QIcon blank = noIcon();
    for (const InstalledApplications::Application& application : applications) {
        auto* item = new QListWidgetItem(
            application.icon.isNull() ? blank : application.icon, application.name, m_list);
        item->setToolTip(QDir::toNativeSeparators(application.path));
    }
    column->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    auto* file = new QPushButton(QStringLiteral("ファイルから選ぶ…"), this);
    file->setObjectName(QStringLiteral("chooseFileButton"));
    file->setAutoDefault(false);
    m_file = file;
    buttons->addWidget(file);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    auto* choose = new QPushButton(QStringLiteral("選ぶ"), this);
    choose->setObjectName(QStringLiteral("chooseApplicationButton"));
    choose->setDefault(true);
    choose->setEnabled(false);
    m_choose = choose;
    buttons->addWidget(choose);
    column->addLayout(buttons);

    // Enabled by a chosen row, not by the row the keyboard focus merely rests on.
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        [this] { m_choose->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_list->setCurrentItem(item);
        chooseSelected();
    });
    connect(choose, &QPushButton::clicked, this, &LauncherApplicationChooser::chooseSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(file, &QPushButton::clicked, this, &LauncherApplicationChooser::chooseFile);
    WindowAppearance::apply(
        *this, parent ? WindowAppearance::modeLike(*parent) : WindowAppearance::defaultMode());
}

std::optional<QString> LauncherApplicationChooser::choose(QWidget* parent)
{
    LauncherApplicationChooser chooser(InstalledApplications::list(), parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.chosenPath();
}

void LauncherApplicationChooser::chooseSelected()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.first());
    if (row < 0 || row >= m_applications.size())
        return;
    m_chosen = m_applications[row].path;
    accept();
}

void LauncherApplicationChooser::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QDir::homePath(), QStringLiteral("アプリケーション (*.desktop)"));
    if (path.isEmpty())
        return;
    m_chosen = path;
    accept();
}

} // namespace vocapel
