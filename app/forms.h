#pragma once

#include <QObject>

// Owns one instance of every form of the program and hands them to each other. There are no
// global forms: a test makes its own set over temporary folders.
struct Forms {
    Forms();
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Shows the first window of a run.
    void Start();
};
