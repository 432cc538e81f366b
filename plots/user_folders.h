// The folders of the user's where a program keeps files of its own: the
// toolkit's writable location of a kind (GenericConfigLocation:
// $XDG_CONFIG_HOME, else ~/.config; GenericDataLocation: $XDG_DATA_HOME,
// else ~/.local/share), or none where that would not be the user's. The
// toolkit puts a home it cannot find at the root of the file system; the
// program has settled HOME from the password database before (see
// platform/home_dir.h), so a HOME still missing means there is no home and
// nothing is kept.
//
//   HOME=/home/ann                          → "/home/ann/.config"
//   HOME=/home/ann, XDG_CONFIG_HOME=/x/cfg  → "/x/cfg"
//   HOME unset, XDG_CONFIG_HOME=/x/cfg      → "/x/cfg"
//   HOME unset, XDG_CONFIG_HOME unset       → "" (never "/.config")
#pragma once

#include <QStandardPaths>
#include <QString>

namespace plots {

QString UserFolder(QStandardPaths::StandardLocation kind);

}  // namespace plots
