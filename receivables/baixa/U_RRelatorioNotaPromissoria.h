#pragma once
// The promissory notes of receivable titles (the new titles of a conversion): one note per title
// of key list 0, with due date and amount in words, payee, issuer, place and date of issue, and
// under each note the titles it stands for. Page 210.08 × 137.58 mm, margins 10 mm.
#include "U_Preview.h"

#include <QDate>
#include <QList>
#include <QString>

class TDatabase;

namespace receivables::baixa {

struct TituloDaNota {
    QString numeroTitulo;
    qint64 valor = 0, valorLiquidado = 0;  // cents
};

struct DadosNota {
    QDate vencimento;
    QString numeroTitulo;
    qint64 valor = 0;  // cents
    QString razaoSocialEmpresa, cgcEmpresa, cidadeUf;
    QString razaoSocialCliente, cgcCliente, rgCliente, enderecoCliente;
    QString dataEmissao;  // "Cidade/UF, DD/MM/YYYY"
    QList<TituloDaNota> titulos;
};

// Month name as the notes print it ("Janeiro" ... "Dezembro").
QString MesPorExtenso(int mes);
// "trinta dia(s) do mês de Abril do ano de dois mil e vinte e seis".
QString VencimentoPorExtenso(const QDate &data);
// Splits `texto` into the two lines of a note: words wrapped at `largura` (pixels of the font's
// metrics); each line filled to the width with " *". Text beyond the second line is dropped.
QPair<QString, QString> DuasLinhas(const QString &texto, const QFont &fonte, double largura);

class TRelatorioNotaPromissoria : public TRelatorio {
public:
    // Reads the notes of the titles in key list 0.
    void Carrega(TDatabase *db);
    QList<DadosNota> notas;

    QString TituloRelatorio() const override { return QStringLiteral("Nota Promissória"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

    static constexpr double kLarguraMm = 210.08, kAlturaMm = 137.58, kMargemMm = 10.0, kFaixaMm = 79.1;

private:
    struct Pagina {
        int nota = 0;
        int primeiroTitulo = 0;  // first title of the list on this page
        bool comNota = true;     // the note band is on this page (continuation pages carry only the list)
    };
    QList<Pagina> m_paginas;
    void Pagina_();
};

// Empties key list 0, puts `chaves` in it, and shows the notes in the preview.
void ImprimeNotasPromissorias(TDatabase *db, const QList<qint64> &chaves);

}  // namespace receivables::baixa
