#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include "UI/Principal/EstadosPrincipal.h"

// The pictures of the main window, drawn by the program: icons of the side
// menu, of the search bar and of the list rows, and the placeholders of the
// tutorial panels and of the authors card, which say so on their face and
// show no real person, document or maker.

// The row icons of the evaluation list, by ImageIndex: 0 complete,
// 1 incomplete and locked, 2 incomplete, 3 a stored value the program does
// not know (a warning triangle).
QIcon IconeAvaliacao(int indice);

// The icon of an entry of the side menu.
QImage IconeMenu(TMenuItemOpcao opcao, int lado);

// The menu button of the top bar (three white bars).
QImage IconeMenuLateral(int lado);

// The image that clears the search box.
QImage IconeLimparFiltro(int lado);

// The search button of the search box.
QIcon IconeBuscar();

// A placeholder still of a tutorial video: a player frame with its title.
QImage IlustracaoTutorial(const QString &titulo, const QSize &tamanho);

// A placeholder for the picture of the authors card.
QImage IlustracaoAutores(const QSize &tamanho);
