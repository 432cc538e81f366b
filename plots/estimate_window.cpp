#include "plots/estimate_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <functional>

#include "core/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot.h"
#include "plots/plot_export.h"
#include "plots/safe_save.h"
#include "plots/window_settings.h"

namespace plots {
namespace {

const QString kTitle = QStringLiteral("График и сходимость");
const QString kGeometryKey = QStringLiteral("estimateWindow/geometry");

QString ReadoutText(const PressReport& r, const core::FormatSettings& settings) {
  return FromUtf8(core::PressReadout(r.summary, settings));
}

// The inputs as one line: "A = 0; B = 3; K = 1; M = 0; функция = tg; N = 10000".
QString InputsLine(const PressReport& r) {
  QStringList parts;
  for (const auto& [name, text] : r.inputs) parts.append(name + QStringLiteral(" = ") + text);
  return parts.join(QStringLiteral("; "));
}

// A warning that shows its text as typed, never as markup.
void Warn(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// Asks before files that are there are replaced, naming each; true to go on.
bool ConfirmReplacing(QWidget* parent, const QStringList& paths) {
  QStringList existing;
  for (const QString& path : paths)
    if (QFileInfo::exists(path)) existing.append(QFileInfo(path).fileName());
  if (existing.isEmpty()) return true;
  const QString text =
      existing.size() == 1
          ? QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(existing[0])
          : QStringLiteral("Файлы «%1» уже есть. Заменить их?").arg(existing.join(QStringLiteral("» и «")));
  QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("ReplaceQuestion"));
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Заменить"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// A save dialog whose name gets the chosen type's suffix when typed
// without one. It asks nothing itself: the files `written` for the name
// are asked about, under their own names, and «Отмена» goes back to it.
// `nameLabel`, where not empty, says beside the name what it stands for.
// Empty when cancelled.
QString AskForName(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                   const std::function<QStringList(const QString&)>& written, const QString& nameLabel = {}) {
  QFileDialog dialog(parent, caption);
  if (!nameLabel.isEmpty()) dialog.setLabelText(QFileDialog::FileName, nameLabel);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(filters);
  // "PNG (*.png)" → "png"
  const auto suffixOf = [](const QString& filter) {
    return filter.section(QStringLiteral("*."), 1).section(QLatin1Char(')'), 0, 0);
  };
  dialog.setDefaultSuffix(suffixOf(filters.value(0)));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  dialog.selectFile(name);
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    QString path = dialog.selectedFiles().constFirst();
    // A dialog of the desktop's may return the name as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffixOf(dialog.selectedNameFilter());
    if (ConfirmReplacing(&dialog, written(path))) return path;
  }
}

}  // namespace

EstimateWindow::EstimateWindow(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
  setObjectName(QStringLiteral("EstimateWindow"));
  setWindowTitle(kTitle);
  setAccessibleName(kTitle);
  // The program ends with its main window, whatever this one does.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(960, 800);
  history_ = new PressHistory(settings_, this);
  redrawSoon_ = new QTimer(this);
  redrawSoon_->setSingleShot(true);
  redrawSoon_->setInterval(0);
  connect(redrawSoon_, &QTimer::timeout, this, [this] {
    if (plotsStale_ && isVisible()) Redraw();
  });
}

EstimateWindow::~EstimateWindow() = default;

void EstimateWindow::setVisible(bool visible) {
  if (visible) BuildWidgets();
  QWidget::setVisible(visible);
}

void EstimateWindow::BuildWidgets() {
  if (readout_ != nullptr) return;
  readout_ = new QLabel(QStringLiteral("Пока ничего не вычислено."), this);
  readout_->setObjectName(QStringLiteral("Readout"));
  readout_->setTextFormat(Qt::PlainText);
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  readout_->setFocusPolicy(Qt::StrongFocus);
  readout_->setAccessibleDescription(QStringLiteral("Итог последнего вычисления"));
  QFont readoutFont = readout_->font();
  readoutFont.setPixelSize(16);
  readout_->setFont(readoutFont);

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(QStringLiteral("PlotSplitter"));
  splitter->setAccessibleName(QStringLiteral("Графики"));
  splitter->setChildrenCollapsible(false);
  for (const Plot& plot : EstimatePlots()) {
    auto* view = new QChartView(new QChart);
    view->setObjectName(QString::fromUtf8(plot.objectName));
    view->setAccessibleName(QString::fromUtf8(plot.accessibleName));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMinimumHeight(200);
    PrepareChart(view->chart(), plot.title(core::PressSummary{}));
    splitter->addWidget(view);
    plotViews_.push_back(view);
  }
  savePlotsButton_ = new QPushButton(QStringLiteral("Сохранить график…"));
  savePlotsButton_->setObjectName(QStringLiteral("SavePlotsButton"));
  savePlotsButton_->setAccessibleName(QStringLiteral("Сохранить графики в файлы PNG или SVG"));
  connect(savePlotsButton_, &QPushButton::clicked, this, &EstimateWindow::AskToSavePlots);
  auto* plotsPage = new QWidget;
  plotsPage->setObjectName(QStringLiteral("PlotsPage"));
  plotsPage->setAccessibleName(QStringLiteral("Графики"));
  auto* plotsLayout = new QVBoxLayout(plotsPage);
  plotsLayout->addWidget(splitter, 1);
  auto* plotsButtons = new QHBoxLayout;
  plotsButtons->addStretch(1);
  plotsButtons->addWidget(savePlotsButton_);
  plotsLayout->addLayout(plotsButtons);

  historyTable_ = new QTableView;
  historyTable_->setObjectName(QStringLiteral("HistoryTable"));
  historyTable_->setAccessibleName(QStringLiteral("История вычислений"));
  historyTable_->setModel(history_);
  historyTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  historyTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  historyTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  historyTable_->setTabKeyNavigation(false);
  historyTable_->verticalHeader()->setVisible(false);
  historyTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  historyTable_->setContextMenuPolicy(Qt::CustomContextMenu);
  historyTable_->installEventFilter(this);
  connect(historyTable_, &QWidget::customContextMenuRequested, this, &EstimateWindow::ShowHistoryMenu);
  // Shift+F10 opens the row's menu as the context menu key does.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), historyTable_);
  menuKey->setContext(Qt::WidgetShortcut);
  connect(menuKey, &QShortcut::activated, this,
          [this] { ShowHistoryMenu(historyTable_->visualRect(historyTable_->currentIndex()).center()); });
  saveHistoryButton_ = new QPushButton(QStringLiteral("Сохранить…"));
  saveHistoryButton_->setObjectName(QStringLiteral("SaveHistoryButton"));
  saveHistoryButton_->setAccessibleName(QStringLiteral("Сохранить историю в файл CSV"));
  connect(saveHistoryButton_, &QPushButton::clicked, this, &EstimateWindow::AskToSaveHistory);
  auto* historyPage = new QWidget;
  historyPage->setObjectName(QStringLiteral("HistoryPage"));
  historyPage->setAccessibleName(QStringLiteral("История"));
  auto* historyLayout = new QVBoxLayout(historyPage);
  historyLayout->addWidget(historyTable_, 1);
  auto* historyButtons = new QHBoxLayout;
  historyButtons->addStretch(1);
  historyButtons->addWidget(saveHistoryButton_);
  historyLayout->addLayout(historyButtons);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("EstimateTabs"));
  tabs_->setAccessibleName(QStringLiteral("Графики и история"));
  tabs_->addTab(plotsPage, QStringLiteral("Графики"));
  tabs_->addTab(historyPage, QStringLiteral("История"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(readout_);
  layout->addWidget(tabs_, 1);
  // The keyboard starts on the tabs; the readout is next to them for
  // selecting its text.
  tabs_->setFocus();
  if (latest_) ShowReadout();
}

QChart* EstimateWindow::PlotChart(const QString& objectName) {
  BuildWidgets();
  if (plotsStale_ && isVisible()) Redraw();
  for (QChartView* view : plotViews_)
    if (view->objectName() == objectName) return view->chart();
  return nullptr;
}

void EstimateWindow::ShowPress(const PressReport& report) {
  latest_ = report;
  history_->Add(report);
  plotsStale_ = true;
  if (readout_ == nullptr) return;
  ShowReadout();
  if (isVisible()) redrawSoon_->start();
}

void EstimateWindow::ShowReadout() {
  readout_->setText(ReadoutText(*latest_, settings_));
  for (std::size_t i = 0; i < plotViews_.size(); ++i)
    plotViews_[i]->setAccessibleDescription(EstimatePlots()[i].describe(*latest_, settings_));
}

void EstimateWindow::Open() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void EstimateWindow::Redraw() {
  plotsStale_ = false;
  if (!latest_) return;
  for (std::size_t i = 0; i < plotViews_.size(); ++i) {
    const Plot& plot = EstimatePlots()[i];
    plot.fill(plotViews_[i]->chart(), *latest_, settings_);
    plotViews_[i]->chart()->setTitle(plot.title(latest_->summary));
  }
}

void EstimateWindow::showEvent(QShowEvent* event) {
  if (!geometryRestored_) {
    geometryRestored_ = true;
    RestoreWindowGeometry(this, kGeometryKey);
  }
  if (plotsStale_) Redraw();
  QWidget::showEvent(event);
}

void EstimateWindow::hideEvent(QHideEvent* event) {
  SaveWindowGeometry(this, kGeometryKey);
  QWidget::hideEvent(event);
}

void EstimateWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool EstimateWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == historyTable_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelectedRows();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QMenu* EstimateWindow::HistoryRowMenu(int row) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("HistoryRowMenu"));
  QAction* copy = menu->addAction(QStringLiteral("Копировать"), this, &EstimateWindow::CopySelectedRows);
  copy->setShortcut(QKeySequence::Copy);
  if (row < 0 || row >= history_->rowCount()) return menu;
  const PressReport& report = history_->Report(row);
  if (report.summary.freshSeed) {
    menu->addAction(QStringLiteral("Повторить с тем же зерном"), this,
                    [this, report] { emit RepeatRequested(report); });
  } else {
    QAction* none = menu->addAction(QStringLiteral("Повторить нельзя: продолжение предыдущей последовательности"));
    none->setEnabled(false);
  }
  return menu;
}

void EstimateWindow::ShowHistoryMenu(const QPoint& position) {
  QModelIndex index = historyTable_->indexAt(position);
  if (!index.isValid()) index = historyTable_->currentIndex();
  if (index.isValid() && !historyTable_->selectionModel()->isRowSelected(index.row(), QModelIndex())) {
    historyTable_->selectRow(index.row());
  }
  QMenu* menu = HistoryRowMenu(index.isValid() ? index.row() : -1);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(historyTable_->viewport()->mapToGlobal(position));
}

void EstimateWindow::CopySelectedRows() {
  if (historyTable_ == nullptr) return;
  QList<int> rows;
  for (const QModelIndex& index : historyTable_->selectionModel()->selectedRows()) rows.append(index.row());
  if (rows.isEmpty() && historyTable_->currentIndex().isValid()) rows.append(historyTable_->currentIndex().row());
  if (rows.isEmpty()) return;
  QApplication::clipboard()->setText(history_->Tsv(rows));
}

bool EstimateWindow::SaveHistory(const QString& path, QString* reason) const {
  const QString failure = SaveBytes(path, history_->Csv());
  if (reason != nullptr) *reason = failure;
  return failure.isEmpty();
}

QStringList EstimateWindow::PlotFileNames(const QString& path) {
  const QFileInfo info(path);
  const QString suffix = info.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral(".svg")
                             : QStringLiteral(".png");
  const QString base = info.suffix().isEmpty() ? path : info.path() + QLatin1Char('/') + info.completeBaseName();
  QStringList names;
  for (const Plot& plot : EstimatePlots()) names.append(base + QString::fromUtf8(plot.fileSuffix) + suffix);
  return names;
}

bool EstimateWindow::SavePlots(const QString& path, QString* reason) const {
  const auto fail = [reason](const QString& why) {
    if (reason != nullptr) *reason = why;
    return false;
  };
  if (!latest_) return fail(QStringLiteral("ещё ничего не вычислено"));
  // One press for every file, whatever happens meanwhile.
  const PressReport press = *latest_;
  const QStringList names = PlotFileNames(path);
  const bool svg = names.value(0).endsWith(QStringLiteral(".svg"));
  const QString inputs = InputsLine(press);
  const QString readout = ReadoutText(press, settings_);
  // Chart titles are rich text: what was typed is escaped.
  const auto title = [&](const QString& plot) {
    return QStringLiteral("<b>%1</b> · %2<br>%3<br>%4")
        .arg(QApplication::applicationName().toHtmlEscaped(), plot.toHtmlEscaped(), inputs.toHtmlEscaped(),
             readout.toHtmlEscaped());
  };
  const SvgText svgText{kTitle, inputs + QLatin1Char('\n') + readout};
  // All drawn before any file is written.
  std::vector<PlotDrawing> drawings;
  for (const Plot& plot : EstimatePlots())
    drawings.push_back(DrawPlot(plot, press, settings_, title(plot.title(press.summary)), svgText, svg));
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    const QString name = names[static_cast<qsizetype>(i)];
    const QString failure = SaveDrawing(drawings[i], name);
    if (failure.isEmpty()) continue;
    QString why = QStringLiteral("%1: %2").arg(QFileInfo(name).fileName(), failure);
    if (i > 0) why += QStringLiteral(" (%1 сохранён)").arg(QFileInfo(names[0]).fileName());
    return fail(why);
  }
  return true;
}

void EstimateWindow::AskToSavePlots() {
  if (!latest_) return;
  const QString path = AskForName(this, QStringLiteral("Сохранить график"), QStringLiteral("график.png"),
                                  {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")}, &PlotFileNames,
                                  QStringLiteral("Имя (файлы «имя-функция» и «имя-сходимость»):"));
  if (path.isEmpty()) return;
  QString reason;
  if (!SavePlots(path, &reason)) Warn(this, QStringLiteral("Не удалось сохранить графики.\n%1").arg(reason));
}

void EstimateWindow::AskToSaveHistory() {
  const QString path =
      AskForName(this, QStringLiteral("Сохранить историю"), QStringLiteral("история.csv"),
                 {QStringLiteral("CSV (*.csv)")}, [](const QString& name) { return QStringList{name}; });
  if (path.isEmpty()) return;
  QString reason;
  if (!SaveHistory(path, &reason))
    Warn(this, QStringLiteral("Не удалось сохранить %1.\n%2").arg(QFileInfo(path).fileName(), reason));
}

}  // namespace plots
