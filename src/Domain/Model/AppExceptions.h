#pragma once

#include "Domain/Model/PlatformExceptions.h"

// The two roots of the program's own exceptions. A business exception is one
// the user can act on: it is logged at Error, shown, and the program goes on.
// Any other exception is technical: logged at Fatal, shown, and the program
// ends with exit code 1.
WUMO_DECLARE_EXCEPTION(EAppBusinessException, EException)
WUMO_DECLARE_EXCEPTION(EAppAbstractException, EException)

// Business exceptions.
WUMO_DECLARE_EXCEPTION(EFalhaDeCalculo, EAppBusinessException)
WUMO_DECLARE_EXCEPTION(ETesteInvalido, EAppBusinessException)
WUMO_DECLARE_EXCEPTION(EConjuntoDePalosJaPossuiHifen, EAppBusinessException)
WUMO_DECLARE_EXCEPTION(ECandidatoJaPossuiAvaliacao, EAppBusinessException)
WUMO_DECLARE_EXCEPTION(EFalhaAoAvaliarPalos, EAppBusinessException)
WUMO_DECLARE_EXCEPTION(EFolhaDeTesteFileError, EAppBusinessException)
WUMO_DECLARE_EXCEPTION(EFolhasDeTesteError, EAppBusinessException)

// Technical exceptions.
WUMO_DECLARE_EXCEPTION(EEquacaoRetaInvalida, EAppAbstractException)
WUMO_DECLARE_EXCEPTION(EPontoDeInterseccaoInexistente, EAppAbstractException)
WUMO_DECLARE_EXCEPTION(EValorInexistenteParaAReta, EAppAbstractException)
WUMO_DECLARE_EXCEPTION(EPosicaoDoPontoIndeterminada, EAppAbstractException)
WUMO_DECLARE_EXCEPTION(EOpcaoQualitativaInvalida, EAppAbstractException)
WUMO_DECLARE_EXCEPTION(EDBError, EAppAbstractException)
// The database file stayed locked by another program for longer than the
// connection waits; its message is SQLite's own.
WUMO_DECLARE_EXCEPTION(EBancoDeDadosEmUso, EDBError)
WUMO_DECLARE_EXCEPTION(ESqLiteException, EAppAbstractException)
WUMO_DECLARE_EXCEPTION(EConfiguracaoException, EAppAbstractException)

// True for EAppBusinessException and its descendants.
bool IsBusinessException(const std::exception &e);
// True when e, or an exception it wraps at any depth, is EBancoDeDadosEmUso.
bool BancoDeDadosEmUso(const std::exception &e);
