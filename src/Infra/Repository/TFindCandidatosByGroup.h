/*
 * Declares the group search, whose only input is the group key bound to :GroupID.
 */
#pragma once

#include <memory>

#include "Infra/Repository/TCandidatosDAO.h"

// The candidates whose evaluation belongs to one group.
class TFindCandidatosByGroup : public TCandidatosDAO {
public:
    explicit TFindCandidatosByGroup(std::shared_ptr<IConnection> connection);

    int GroupID() const { return FGroupID; }
    void SetGroupID(int value) { FGroupID = value; }

protected:
    QString GetCondicao() const override;
    void SetParams(SqliteQuery &query) override;

private:
    // Starts at 0 and is bound as it stands, so a find before SetGroupID searches group 0.
    int FGroupID = 0;
};
