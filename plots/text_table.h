// A table of texts, set whole: the experiment's summary per N and its
// repetitions. Right-aligned, as counts and numbers read; a header of two
// lines is one cell when copied (Tsv). The summary copied with Ctrl+C in
// tests/experiment_tab_test.cpp:
//   the summary of N = 10, 100, M = 20 -> "N\tПовторов\tОшибок…", "10\t20…", "100\t20\t0\t…"
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace plots {

class TextTable final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void Reset(QStringList header, std::vector<QStringList> rows);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The rows (all for none given) tab-separated under the header, one line
  // each.
  QString Tsv(QList<int> rows = {}) const;

 private:
  QStringList header_;
  std::vector<QStringList> rows_;
};

}  // namespace plots
