#pragma once

#include <QtGlobal>

#include <functional>

// How far a long task has got: called with the work done and the work in
// all (records, rows, bytes: each task says which). Returning false asks the
// task to stop; a task that cannot stop part-way says so where it takes one.
using Progress = std::function<bool(qint64 done, qint64 total)>;
