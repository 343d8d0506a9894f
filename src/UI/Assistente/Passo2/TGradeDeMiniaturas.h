#pragma once

#include <QImage>
#include <QListWidget>

class QResizeEvent;
class TFolhaDeTeste;
class WorkingImage;

// The thumbnails of an evaluation's sheets, in one row on a grey background:
// each thumbnail is tied to its sheet, never to a position, so removing one
// leaves every other with its own sheet. No texts; single selection, the
// selected thumbnail framed in red. A sheet whose image could not be read
// shows a placeholder page. The thumbnails are 0.9 of the grid's height
// high and 0.73 of that wide.
class TGradeDeMiniaturas final : public QListWidget {
    Q_OBJECT

public:
    explicit TGradeDeMiniaturas(QWidget *parent = nullptr);

    // Appends the thumbnail of the sheet's image.
    void Adicionar(TFolhaDeTeste &folha, const WorkingImage &imagem);
    // Appends the placeholder for a sheet whose image is missing.
    void AdicionarAusente(TFolhaDeTeste &folha);
    // Removes the sheet's thumbnail; nothing when it has none.
    void Remover(const TFolhaDeTeste &folha);

    TFolhaDeTeste *Folha(int indice) const;
    // Null when no thumbnail is selected.
    TFolhaDeTeste *FolhaSelecionada() const;
    // The picture behind the thumbnail at indice (the placeholder page for a
    // missing image), before it is fitted to the thumbnail size.
    QImage Miniatura(int indice) const;
    bool ImagemAusente(int indice) const;

    // Fits the thumbnails to the grid's height.
    void AjustarTamanhoDasMiniaturas();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Adicionar(TFolhaDeTeste &folha, const QImage &miniatura, bool ausente);
    void Ajustar(QListWidgetItem &item) const;
};
