#include "platform/sound/Sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace sound {

void PlaySync(const QString& wavPath)
{
    if (!QFileInfo::exists(wavPath) || QMediaDevices::audioOutputs().isEmpty())
        return;
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(wavPath));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    // Wait for the file to load (or fail), then for the sound to end.
    auto settle = [&] {
        if (effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error)
            loop.quit();
    };
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, settle);
    if (effect.status() != QSoundEffect::Ready && effect.status() != QSoundEffect::Error) {
        limit.start(1000);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (effect.status() != QSoundEffect::Ready)
        return;
    QObject::disconnect(&effect, &QSoundEffect::statusChanged, &loop, nullptr);
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying())
            loop.quit();
    });
    effect.play();
    limit.start(3000);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {
class SystemBell : public Bell {
public:
    void ring() override { QApplication::beep(); }
};
} // namespace

Bell& Bell::real()
{
    static SystemBell bell;
    return bell;
}

} // namespace sound
