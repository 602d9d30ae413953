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

namespace {

// A report item of type T on the band at a fixed place and width, its size not following its text.
template <typename T>
T *Coloca(TQRBand *banda, int left, int top, int width, TAlignment alinhamento, const QFont &fonte)
{
    auto *i = banda->AddPrintable<T>();
    i->Left = left;
    i->Top = top;
    i->Width = width;
    i->AutoSize = false;
    i->Alignment = alinhamento;
    i->Font = fonte;
    return i;
}

}  // namespace

TQRLabel *Rotulo(TQRBand *banda, int left, int top, int width, const QString &texto, bool negrito,
                 TAlignment alinhamento)
{
    auto *l = Coloca<TQRLabel>(banda, left, top, width, alinhamento, erp::relatorio::FonteRelatorio(11, negrito));
    l->Caption = texto;
    return l;
}

TQRDBText *Campo(TQRBand *banda, int left, int top, int width, const QString &campo, TAlignment alinhamento)
{
    auto *d = Coloca<TQRDBText>(banda, left, top, width, alinhamento, erp::relatorio::FonteRelatorio(11));
    d->DataField = campo;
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
