#include "U_Rel_Titulos_Receber.h"

#include "Format.h"
#include "TDataSet.h"
#include "TField.h"

TF_Rel_Titulos_Receber::TF_Rel_Titulos_Receber(QObject *AOwner) : TF_Relatorio_Default(AOwner)
{
    setObjectName(QStringLiteral("F_Rel_Titulos_Receber"));
    ReportTitle = QStringLiteral("Listagem de Títulos a Receber");
    QRLabel1->Caption = ReportTitle;
    SetOrientation(poLandscapeQR);
    TQRBand *filtro = AddBand(rbPageHeader, 20, QStringLiteral("QRB_Filtro"));
    auto rotulo = [](TQRBand *b, const QString &t, int largura) {
        auto *l = b->AddPrintable<TQRLabel>();
        l->Caption = t;
        l->Width = largura;
        return l;
    };
    QRL_Abertos = rotulo(filtro, {}, 90);
    QRL_Liquidados = rotulo(filtro, {}, 90);
    QRL_Vencidos = rotulo(filtro, {}, 90);
    QRL_Usuario = rotulo(filtro, {}, 180);
    QRL_Empresa = rotulo(filtro, {}, 300);
    struct Col { const char *titulo, *campo; int largura; bool valor; };
    const Col colunas[] = {
        {"Emp.", "CODIGO_EMPRESA", 40, false}, {"Chave", "CHAVE", 60, false}, {"Esp.", "CODIGO_ESPECIE", 40, false},
        {"Número", "NUMERO_TITULO", 110, false}, {"Favorecido", "DESCRICAO_TITULO", 250, false},
        {"Emissão", "DATA_EMISSAO", 75, false}, {"Vencimento", "DATA_VENCIMENTO", 75, false},
        {"Vr. Original", "VALOR", 90, true}, {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 90, true},
        {"Vr. Atualizado", "VALOR_ATUALIZADO", 90, true}};
    TQRBand *cabecalho = AddBand(rbColumnHeader, 20, QStringLiteral("ColumnHeaderBand1"));
    TQRBand *detalhe = AddBand(rbDetail, 17, QStringLiteral("DetailBand1"));
    for (const Col &c : colunas) {
        auto *t = rotulo(cabecalho, QString::fromUtf8(c.titulo), c.largura);
        t->Font.setBold(true);
        auto *d = detalhe->AddPrintable<TQRDBText>();
        d->DataField = QString::fromLatin1(c.campo);
        d->Left = t->Left;
        d->Width = c.largura;
        if (c.valor)
            t->Alignment = d->Alignment = taRightJustify;
    }
    TQRBand *sumario = AddBand(rbSummary, 20, QStringLiteral("SummaryBand1"));
    auto *total = rotulo(sumario, QStringLiteral("Total"), 100);
    total->Font.setBold(true);
    const int inicio = detalhe->Items().at(7)->Left;
    QRL_TotalValor = rotulo(sumario, {}, 90);
    QRL_TotalRecebido = rotulo(sumario, {}, 90);
    QRL_TotalAtualizado = rotulo(sumario, {}, 90);
    int left = inicio;
    for (TQRLabel *l : {QRL_TotalValor, QRL_TotalRecebido, QRL_TotalAtualizado}) {
        l->Left = left;
        l->Alignment = taRightJustify;
        left += 100;
    }
}

void TF_Rel_Titulos_Receber::Monta(TDataSet *titulos, bool abertos, bool liquidados, bool vencidos,
                                    const QString &usuario, const QString &empresa)
{
    DataSet = titulos;
    auto marca = [](bool b, const char *t) { return QStringLiteral("[%1] ").arg(b ? "X" : " ") + QString::fromUtf8(t); };
    QRL_Abertos->Caption = marca(abertos, "Abertos");
    QRL_Liquidados->Caption = marca(liquidados, "Liquidados");
    QRL_Vencidos->Caption = marca(vencidos, "Vencidos");
    QRL_Usuario->Caption = QStringLiteral("Usuário: ") + usuario;
    QRL_Empresa->Caption = QStringLiteral("Empresa: ") + empresa;
    // Totals in cents, so that they equal the sum of the printed lines.
    qint64 valor = 0, recebido = 0, atualizado = 0;
    const TBookmark atual = titulos->GetBookmark();
    titulos->DisableControls();
    for (titulos->First(); !titulos->Eof(); titulos->Next()) {
        valor += titulos->FieldByName(QStringLiteral("VALOR"))->AsCurrency().cents();
        recebido += titulos->FieldByName(QStringLiteral("VALOR_RECEBIDO_GRID"))->AsCurrency().cents();
        atualizado += titulos->FieldByName(QStringLiteral("VALOR_ATUALIZADO"))->AsCurrency().cents();
    }
    if (!atual.IsEmpty())
        titulos->GotoBookmark(atual);
    titulos->EnableControls();
    auto fmt = [](qint64 c) { return FormatFloat(QStringLiteral("##,##0.00"), double(c) / 100.0); };
    QRL_TotalValor->Caption = fmt(valor);
    QRL_TotalRecebido->Caption = fmt(recebido);
    QRL_TotalAtualizado->Caption = fmt(atualizado);
}
