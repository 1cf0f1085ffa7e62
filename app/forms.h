#pragma once

#include "app/study_menus.h"
#include "bible_reader/frm_bible.h"
#include "catalogue/frm_contents.h"
#include "launcher/frm_about.h"
#include "launcher/frm_final_exam.h"
#include "launcher/frm_getting_started.h"
#include "launcher/frm_splash.h"
#include "launcher/frm_video.h"
#include "launcher/frm_welcome.h"
#include "map_viewer/frm_map.h"
#include "workbook/frm_answer.h"
#include "workbook/frm_main.h"

// Owns one instance of every form of the program and hands them to each other. There are no
// global forms: a test makes its own set over temporary folders.
struct Forms {
    Forms();
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    // Shows the first window of a run.
    void Start();

    frmAnswer answer;
    frmMain main{answer};
    frmBible bible;
    frmMap map;
    frmWelcome welcome;
    frmGettingStarted gettingStarted;
    frmFinalExam finalExam;
    frmAbout about;
    frmVideo video;
    frmContents contents;
    frmSplash splash{contents, video};

    // The catalogue's menus as its last build made them.
    app::StudyMenus contentsMenus;

    // The shared windows the study menus open.
    app::MenuTargets menuTargets() {
        return {&bible, &map, &about, &welcome, &gettingStarted, &finalExam, &video};
    }
};
