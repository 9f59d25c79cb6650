#include "app/storageclaim.h"

#include "platform/os/singleinstance.h"

namespace {

class TLocalServerChannel final : public TInstanceChannel
{
public:
    explicit TLocalServerChannel(const QString &storageFolder)
        : m_instance(StorageInstanceId(storageFolder))
    {}

    void Listen() override { m_instance.Listen(); }
    bool TellRunningCopy(const QByteArray &message) override { return m_instance.TellRunningInstance(message); }

    void OnOtherInstanceStarted(std::function<void(const QByteArray &message)> handler) override
    {
        QObject::connect(&m_instance, &TSingleInstance::OtherInstanceStarted, std::move(handler));
    }

private:
    TSingleInstance m_instance;
};

} // namespace

std::unique_ptr<TInstanceChannel> LocalServerChannel(const QString &storageFolder)
{
    return std::make_unique<TLocalServerChannel>(storageFolder);
}
