#include "U_Relatorios_Cheque_p.h"

#include "TField.h"
#include "TQuery.h"

namespace cheques::relatorio {

QString ListaChaves(const QList<qint64> &chaves)
{
    QStringList r;
    for (qint64 c : chaves)
        r << QString::number(c);
    return r.join(QLatin1Char(','));
}

void CriaTabela(TQuery &tabela, const QStringList &campos)
{
    tabela.Close();
    tabela.FieldDefs.Clear();
    for (const QString &c : campos)
        tabela.FieldDefs.Add(c, ftString, 400);
    tabela.CreateDataSet();
}

void Linha(TQuery &tabela, const QStringList &valores)
{
    tabela.Append();
    for (int i = 0; i < valores.size(); ++i)
        tabela.Fields.Fields(i)->SetAsString(valores.at(i));
    tabela.Post();
}

TQRLabel *Rotulo(TQRBand *banda, int left, int top, int width, const QString &texto, bool negrito,
                 TAlignment alinhamento)
{
    auto *l = banda->AddPrintable<TQRLabel>();
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->AutoSize = false;
    l->Caption = texto;
    l->Alignment = alinhamento;
    l->Font = erp::relatorio::FonteRelatorio(11, negrito);
    return l;
}

TQRDBText *Campo(TQRBand *banda, int left, int top, int width, const QString &campo, TAlignment alinhamento)
{
    auto *d = banda->AddPrintable<TQRDBText>();
    d->Left = left;
    d->Top = top;
    d->Width = width;
    d->AutoSize = false;
    d->DataField = campo;
    d->Alignment = alinhamento;
    d->Font = erp::relatorio::FonteRelatorio(11);
    return d;
}

void TamanhoFonte(TQuickRep *relatorio, int pontos)
{
    for (TQRBand *b : relatorio->Bands())
        for (TQRPrintable *i : b->Items())
            if (dynamic_cast<TQRLabel *>(i) || dynamic_cast<TQRDBText *>(i))
                i->Font.setPixelSize(pontos * 96 / 72);
}

}  // namespace cheques::relatorio
