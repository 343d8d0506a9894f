#pragma once

#include <memory>

class IConnection;

// The connection to the norm-table database: opened read-only, never created,
// and refused at connect when one of the tables the norm query reads is missing.
std::shared_ptr<IConnection> CreateClassificacaoConnection();
