#include "driver/BotRegistry.h"

#include "core/services/GameMode.h"

namespace driver {

SeatBotFactory BotFactoryFor(int gameMode) {
    switch (gameMode) {
        default: return {};
    }
}

}  // namespace driver
