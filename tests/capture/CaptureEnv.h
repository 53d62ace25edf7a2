#pragma once
// A capture engine over the doubles, in a fresh program folder with an
// empty page database.

#include "CaptureFakes.h"
#include "capture/MultiScreenCapture.h"

#include <memory>

struct CaptureEnv {
    TestEnv env;
    FakeScreen screen;
    screen::Backend::Install useScreen{screen};
    FakeHost host;
    int hookStarts = 0;
    int hookStops = 0;
    bool hookCanStart = true;
    std::unique_ptr<MultiScreenCapture> cap;
    QPointer<FakeHook> hook; // the running capture's hook

    CaptureEnv()
    {
        env.initPaths();
        EnsurePageDatabase();
        gBaseDirectory = env.baseDir();
        gFileNamePrefix = QStringLiteral("pg");
        gBigPicSize = 100;
        gThemedOS = false;
        gResolutionChanged = false;
        gShowLessMessage = 1;
        gOption = {};
        gOption[optHideStopButtonDuringCapture] = 1;
        gSnapShotByPressTab = 0;
        gSnapShotByPressReturn = 0;
        gUseSystemMouseShape = false;
        gCapturing = false;
        gRightClickPending = false;
        gTrayAllowed = true;
        gShots.Clear();
        gProjectName.clear();
        gProjectDir.clear();
        gLastPageNumber = 0;
        gShotCounter = 1;
        cap = std::make_unique<MultiScreenCapture>(&host);
        cap->setSettleDelay(0);
        cap->setHookFactory([this](HookEvents* sink) -> iTrace* {
            auto* h = new FakeHook(sink, hookCanStart, &hookStarts, &hookStops);
            hook = h;
            return h;
        });
    }
    ~CaptureEnv()
    {
        cap.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gCapturing = false;
    }

    void begin(const QString& project = QStringLiteral("demo"))
    {
        host.boxText = project;
        cap->mnuBeginCap_Click();
    }
    void click(int button, float x, float y)
    {
        int16_t b = int16_t(button), s = 0;
        cap->sh_MouseUp(b, s, x, y);
    }
    void keyUp(int code)
    {
        int16_t k = int16_t(code), s = 0;
        cap->sh_KeyUp(k, s);
    }
    QString dir(const QString& project = QStringLiteral("demo")) const
    {
        return gBaseDirectory + QLatin1Char('/') + project;
    }
    QStringList bmpFiles(const QString& project = QStringLiteral("demo")) const
    {
        return QDir(dir(project)).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    }
};
